/*
 * Turns scenario text into a list of typed commands, or into one error that names the line. Each
 * line is split into tokens, the first token picks a Shape from a fixed table, and the rest are
 * checked against that shape's argument kinds and stored in the command's fields. The first bad
 * line ends the parse and empties the list, so a caller gets either the whole script or nothing to
 * run.
 */
#include "app/ScenarioScript.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace flume {

// Walks the line once with index i; each pass of the outer loop skips a blank, stops at a comment,
// or takes one whole token. On failure `out` may already hold the tokens before the fault, so use
// it only when this returns true.
bool ScenarioScript::tokenize(const std::string& line, std::vector<Token>& out, std::string& why) {
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Seen only between tokens: a # inside a quoted text or in the middle of a bare word, as
        // in a#b, is kept as a plain character.
        if (c == '#') break;
        if (c == '"') {
            // Marked as quoted even when the text is empty, so "" still counts as an argument and
            // parse() can tell a text from a name.
            Token t{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                // The escaped character is taken together with its backslash, so \" adds a quote
                // to the text instead of closing it.
                if (d == '\\') {
                    if (i + 1 >= line.size()) {
                        why = "a backslash ends the line";
                        return false;
                    }
                    char e = line[i + 1];
                    if (e == '"' || e == '\\') t.value += e;
                    else if (e == 'n') t.value += '\n';
                    else {
                        why = std::string("unknown escape \\") + e + " (use \\\", \\\\ or \\n)";
                        return false;
                    }
                    i += 2;
                    continue;
                }
                t.value += d;
                ++i;
            }
            if (!closed) {
                why = "a text in double quotes is not closed";
                return false;
            }
            // Without this check "a"b would split silently into two tokens; a comment may follow
            // the quote directly.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                why = "a closing quote must be followed by a blank";
                return false;
            }
            out.push_back(std::move(t));
            continue;
        }
        // A bare word; quotes inside it belong to a handler's argument, e.g. Foo.Bar("Next").
        Token t;
        // Blanks split a bare word only outside quotes, so Foo.Bar("Next One") stays one token.
        // Its quotes are kept, unlike those of a quoted text.
        bool inQuote = false;
        while (i < line.size()) {
            char d = line[i];
            if (!inQuote && (d == ' ' || d == '\t' || d == '\r')) break;
            if (d == '"') inQuote = !inQuote;
            // Both characters are copied unchanged, so an escaped quote does not flip inQuote and
            // the handler's argument keeps its spelling.
            if (d == '\\' && inQuote && i + 1 < line.size()) {
                t.value += d;
                t.value += line[i + 1];
                i += 2;
                continue;
            }
            t.value += d;
            ++i;
        }
        if (inQuote) {
            why = "a text in double quotes is not closed";
            return false;
        }
        out.push_back(std::move(t));
    }
    return true;
}

namespace {

enum class Arg { Word, Text, Number, Integer, Choice };

// What one command accepts: the number and kinds of its arguments in order, and one list of
// allowed words that serves all its Choice arguments.
struct Shape {
    ScenarioOp op;
    std::vector<Arg> args;
    std::vector<std::string> choices;  // for the Choice argument
};

// The command table, built on the first call and shared after that. A new command needs a row here
// and a ScenarioOp; its choices are listed in error messages in the order given.
const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> s = {
        {"load", {ScenarioOp::Load, {Arg::Word}, {}}},
        {"frames", {ScenarioOp::Frames, {Arg::Integer}, {}}},
        {"wait", {ScenarioOp::Wait, {Arg::Number}, {}}},
        {"press", {ScenarioOp::Press, {Arg::Word}, {}}},
        {"down", {ScenarioOp::Down, {Arg::Word}, {}}},
        {"up", {ScenarioOp::Up, {Arg::Word}, {}}},
        {"key", {ScenarioOp::Key, {Arg::Word, Arg::Choice}, {"down", "up"}}},
        {"set-int", {ScenarioOp::SetInt, {Arg::Word, Arg::Integer}, {}}},
        {"set-float", {ScenarioOp::SetFloat, {Arg::Word, Arg::Number}, {}}},
        {"net", {ScenarioOp::Net, {Arg::Choice}, {"online", "offline"}}},
        {"ads", {ScenarioOp::AdsFill, {Arg::Choice, Arg::Choice}, {"fill", "on", "off"}}},
        {"ad", {ScenarioOp::Ad, {Arg::Choice}, {"watch", "close", "fail-show"}}},
        {"expect-int", {ScenarioOp::ExpectInt, {Arg::Word, Arg::Integer}, {}}},
        {"expect-float", {ScenarioOp::ExpectFloat, {Arg::Word, Arg::Number}, {}}},
        {"expect-absent", {ScenarioOp::ExpectAbsent, {Arg::Word}, {}}},
        {"expect-log", {ScenarioOp::ExpectLog, {Arg::Text}, {}}},
        {"expect-no-log", {ScenarioOp::ExpectNoLog, {Arg::Text}, {}}},
        {"expect-scene", {ScenarioOp::ExpectScene, {Arg::Word}, {}}},
        {"expect-active", {ScenarioOp::ExpectActive, {Arg::Word, Arg::Choice}, {"true", "false"}}},
        {"expect-text", {ScenarioOp::ExpectText, {Arg::Word, Arg::Text}, {}}},
        {"expect-timescale", {ScenarioOp::ExpectTimescale, {Arg::Number}, {}}},
        {"expect-volume", {ScenarioOp::ExpectVolume, {Arg::Number}, {}}},
        {"expect-banner", {ScenarioOp::ExpectBanner, {Arg::Choice}, {"shown", "hidden"}}},
        {"expect-interactable", {ScenarioOp::ExpectInteractable, {Arg::Word, Arg::Choice}, {"true", "false"}}},
        {"slide", {ScenarioOp::Slide, {Arg::Word, Arg::Number}, {}}},
        {"bot", {ScenarioOp::Bot, {Arg::Choice}, {"on", "off"}}},
        {"until-active", {ScenarioOp::UntilActive, {Arg::Word, Arg::Number}, {}}},
        {"until-inactive", {ScenarioOp::UntilInactive, {Arg::Word, Arg::Number}, {}}},
        {"until-log", {ScenarioOp::UntilLog, {Arg::Text, Arg::Number}, {}}},
        {"until-scene", {ScenarioOp::UntilScene, {Arg::Word, Arg::Number}, {}}},
    };
    return s;
}

// Accepts a token only when all of it is a finite number. "1.5x" fails because the parse stops
// before the end, and "inf" parses but is turned down by isfinite. from_chars ignores the locale,
// so the decimal sign is a point on every machine, and a leading + is refused.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// The whole token must be used up: "12.5" stops at the point and fails. The 32-bit range is left
// to parse().
bool parseInteger(const std::string& s, long long& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// These phrases complete "argument N must be ..." in parse()'s messages.
std::string describe(Arg a) {
    switch (a) {
        case Arg::Word: return "a name";
        case Arg::Text: return "a text in double quotes";
        case Arg::Number: return "a number";
        case Arg::Integer: return "a whole number";
        case Arg::Choice: return "a word";
    }
    return "";
}

}  // namespace

ScenarioParse ScenarioScript::parse(const std::string& text) {
    ScenarioParse result;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in a message matches the script
        // file.
        ++n;
        std::vector<Token> tokens;
        std::string why;
        // Ends the parse from any depth: it sets the error, drops the commands gathered so far and
        // gives back the result for the caller to return.
        auto fail = [&](const std::string& msg) {
            result.error = "line " + std::to_string(n) + ": " + msg;
            result.commands.clear();
            return result;
        };
        if (!tokenize(line, tokens, why)) return fail(why);
        if (tokens.empty()) continue;
        if (tokens[0].quoted) return fail("a command must start with its name, not a text");
        auto it = shapes().find(tokens[0].value);
        if (it == shapes().end()) return fail("unknown command \"" + tokens[0].value + "\"");
        const Shape& shape = it->second;
        // The line has at least one token here, so size() - 1 cannot wrap below zero. A match also
        // guarantees that tokens[a + 1] exists in the loop below.
        if (tokens.size() - 1 != shape.args.size())
            return fail("\"" + tokens[0].value + "\" takes " + std::to_string(shape.args.size()) + " argument(s), not " +
                        std::to_string(tokens.size() - 1));
        ScenarioCommand cmd;
        cmd.line = n;
        cmd.op = shape.op;
        cmd.source = line;
        int choiceIndex = 0;
        for (std::size_t a = 0; a < shape.args.size(); ++a) {
            const Token& t = tokens[a + 1];
            Arg kind = shape.args[a];
            // Quoting must match the kind in both directions: expect-log needs its quotes, while
            // load "MainMenu" is refused because a scene is a bare name.
            if (kind == Arg::Text) {
                if (!t.quoted) return fail("argument " + std::to_string(a + 1) + " must be " + describe(kind));
                cmd.text = t.value;
                continue;
            }
            if (t.quoted) return fail("argument " + std::to_string(a + 1) + " must be " + describe(kind) + ", not a quoted text");
            switch (kind) {
                case Arg::Word: cmd.word = t.value; break;
                case Arg::Number:
                    if (!parseNumber(t.value, cmd.number)) return fail("\"" + t.value + "\" is not a number");
                    break;
                case Arg::Integer:
                    // Parsed as long long first, so 3000000000 is read correctly and then refused
                    // for its range rather than wrapped.
                    if (!parseInteger(t.value, cmd.integer) || cmd.integer < -2147483648LL || cmd.integer > 2147483647LL)
                        return fail("\"" + t.value + "\" is not a whole 32-bit number");
                    // Kept in both fields, so code that reads `number` finds whole-number
                    // arguments there as well.
                    cmd.number = static_cast<double>(cmd.integer);
                    break;
                case Arg::Choice: {
                    // "ads fill on|off": the first choice is the literal "fill".
                    std::vector<std::string> allowed = shape.choices;
                    // The shape's single list cannot say which word belongs in which place, so ads
                    // narrows it by position; "ads on fill" fails with "on" must be fill.
                    if (shape.op == ScenarioOp::AdsFill)
                        allowed = choiceIndex == 0 ? std::vector<std::string>{"fill"} : std::vector<std::string>{"on", "off"};
                    bool ok = false;
                    for (auto& c : allowed) ok = ok || c == t.value;
                    if (!ok) {
                        std::string list;
                        for (auto& c : allowed) list += (list.empty() ? "" : " or ") + c;
                        return fail("\"" + t.value + "\" must be " + list);
                    }
                    // Choices go to `text`; "ads fill on|off" keeps only on or off.
                    if (!(shape.op == ScenarioOp::AdsFill && choiceIndex == 0)) cmd.text = t.value;
                    ++choiceIndex;
                    break;
                }
                // Not reached, since texts were stored above before the switch.
                case Arg::Text: break;
            }
        }
        // The >= test relies on the four Until operations standing last in ScenarioOp. An
        // operation added after them would fall under this rule too, and an Until operation placed
        // earlier would escape it. Zero is allowed.
        if ((cmd.op == ScenarioOp::Frames && cmd.integer < 0) ||
            ((cmd.op == ScenarioOp::Wait || cmd.op >= ScenarioOp::UntilActive) && cmd.number < 0))
            return fail("a count or a time cannot be negative");
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

}  // namespace flume
