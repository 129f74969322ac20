/*
 * Turns the text of a scenario script into a list of checked commands and writes the help listing
 * of those commands. A script goes from read() to parse(), which splits each line with tokenize(),
 * finds the command's row in the shapes() table and checks every argument against that row before
 * it adds the command. The same table feeds summary(), so the accepted syntax and the help stay in
 * step. While it reads, parse() also remembers which labels earlier lines have marked, so line
 * order matters for the checks that compare with a mark. The first error ends the parse with its
 * line number and leaves no commands.
 */
#include "app/scenario/ScenarioScript.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "app/scenario/ScenarioText.h"

#include "platform/core/NumberText.h"

namespace flume {

// Splits one line into tokens, each either quoted (escapes resolved) or bare (kept as written). A
// blank or comment line gives true with no tokens. On false, `why` holds the reason without a line
// number, which parse() puts in front, and `out` may hold the tokens found before the error.
bool ScenarioScript::tokenize(const std::string& line, std::vector<Token>& out, std::string& why) {
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // The carriage return counts as a blank, so a script with CRLF line ends reads the same:
        // getline leaves the \r at the end of each line.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Only a # where a token could start opens a comment. Inside a bare word it is an ordinary
        // character, so a#b is one word.
        if (c == '#') break;
        if (c == '"') {
            // The quoted flag outlives the quotes: parse() uses it to demand quotes for texts and
            // to refuse them for numbers and choices.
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
                if (d == '\\') {
                    // Checked before the next character is read, as line[i + 1] would lie past the
                    // end.
                    if (i + 1 >= line.size()) {
                        why = "a backslash ends the line";
                        return false;
                    }
                    char e = line[i + 1];
                    if (e == '"' || e == '\\') t.value += e;
                    else if (e == 'n') t.value += '\n';
                    else {
                        why = "unknown escape \\" + plain(std::string_view(&e, 1)) + " (use \\\", \\\\ or \\n)";
                        return false;
                    }
                    // Skips the backslash and the character it escapes together, so that an
                    // escaped quote does not end the text.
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
            // Refuses "a"b, which would otherwise fall into two tokens without a blank between
            // them. A # may follow directly, since it starts a comment.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                why = "a closing quote must be followed by a blank";
                return false;
            }
            out.push_back(std::move(t));
            continue;
        }
        // A bare word; quotes and blanks inside parentheses belong to a handler's arguments, e.g.
        // Foo.Bar("Next") or Foo.Bar(1, 2).
        Token t;
        // The state that decides whether a blank ends the word: it does only outside quotes and at
        // parenthesis depth 0. In Foo.Bar(1, 2) the depth is 1 at the blank, so the whole call is
        // one token. The first character is neither a blank, a # nor a quote, so the loop consumes
        // at least one character.
        bool inQuote = false;
        int depth = 0;
        while (i < line.size()) {
            char d = line[i];
            if (!inQuote && depth == 0 && (d == ' ' || d == '\t' || d == '\r')) break;
            if (d == '"') inQuote = !inQuote;
            // Parentheses inside quotes are text and leave the depth alone. A closing one at depth
            // 0 is kept in the word but not counted, so the depth does not go below 0.
            if (!inQuote && d == '(') ++depth;
            if (!inQuote && d == ')' && depth > 0) --depth;
            // Inside the quotes of a bare word an escape is copied whole, backslash included,
            // unlike in a quoted token. Taking both characters at once keeps \" from switching
            // inQuote off.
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

// Word and Handler take a bare word or a quoted one; Mark names a label that an earlier line set
// with a mark of the kind `mark`.
enum class Arg { Word, Handler, Text, Number, Integer, Choice, AnimValue, Mark };

// One argument: its kind, its name in the summary, and for numbers the range that makes sense
// (checked after the conversion to the width the game keeps) and how the message says it.
struct ArgSpec {
    // Picks the branch of parse() that checks the argument and decides which fields of the command
    // receive it.
    Arg kind;
    // Serves the help only; error messages call an argument by its position and kind.
    std::string name;
    // The words a Choice accepts, compared exactly and with case; empty for the other kinds.
    std::vector<std::string> choices = {};
    // Both ends are allowed values. Only Number and Integer read them, and a spec of those kinds
    // must set them: the defaults would admit nothing but 0.
    double lo = 0, hi = 0;
    // Completes the phrase "must be ..." in the message for a number outside lo and hi.
    std::string range = {};
    // Read for Arg::Mark only: the operation that must have set the label, such as MarkTime for
    // expect-elapsed.
    ScenarioOp mark = {};
};

// The grammar of one command: the operation it becomes and its arguments in script order. All of
// them are required, since parse() compares the number of tokens with the size of `args`.
struct Shape {
    ScenarioOp op;
    std::vector<ArgSpec> args;
    std::string meaning;
    std::string form = {};  // how --help writes it, when not the command and its arguments
};

// Short names for the limits, used both in the bounds and in the messages that quote them, so that
// the two cannot differ.
constexpr double kLongest = ScenarioLimits::kLongestWaitSeconds;
constexpr double kFar = ScenarioLimits::kFarthest;
constexpr double kFloatMax = 3.4028234663852886e38;

// Fifteen significant digits without trailing zeros: 0.5 prints as 0.5 and 180 as 180. The longest
// result, with sign, point and exponent, fits the 32 bytes.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

ArgSpec word(std::string name) { return {Arg::Word, std::move(name)}; }
ArgSpec text(std::string name) { return {Arg::Text, std::move(name)}; }
// Joins the words into the name the help shows, e.g. on|off. The loop has to run before the list
// is moved into the spec.
ArgSpec choice(std::vector<std::string> choices) {
    std::string name;
    for (auto& c : choices) name += (name.empty() ? "" : "|") + c;
    return {Arg::Choice, name, std::move(choices)};
}
ArgSpec onOff() { return choice({"on", "off"}); }
ArgSpec trueFalse() { return choice({"true", "false"}); }
ArgSpec seconds() { return {Arg::Number, "SECONDS", {}, 0, kLongest, "seconds from 0 to " + number(kLongest)}; }
// Limited only by what a float can hold. The bound is the largest float written out as a double,
// so even 3.40282347e38, a hair above it, is refused.
ArgSpec anyFloat(std::string name) { return {Arg::Number, std::move(name), {}, -kFloatMax, kFloatMax, "a number within a float's range"}; }
ArgSpec coordinate(std::string name) {
    return {Arg::Number, std::move(name), {}, -kFar, kFar, "a coordinate from -" + number(kFar) + " to " + number(kFar)};
}
ArgSpec tolerance() { return {Arg::Number, "TOL", {}, 0, kFar, "a tolerance from 0 to " + number(kFar)}; }
ArgSpec unit(std::string name) { return {Arg::Number, std::move(name), {}, 0, 1, "from 0 to 1"}; }
ArgSpec int32(std::string name) {
    // The bounds repeat what parse() checks for every Integer, so here they refuse nothing more.
    return {Arg::Integer, std::move(name), {}, -2147483648.0, 2147483647.0, "a whole 32-bit number"};
}
ArgSpec adFormat() { return choice({"banner", "interstitial", "rewarded"}); }
// The empty entries skip the choices, the bounds and the range text, since the kind of mark is the
// last field of ArgSpec.
ArgSpec markOf(ScenarioOp kind) { return {Arg::Mark, "LABEL", {}, 0, 0, {}, kind}; }
// The caller gives the bounds because they differ: a heading may be written from -360 to 360,
// while a turn along the shorter arc lies within -180 to 180.
ArgSpec degrees(std::string name, double lo, double hi) {
    return {Arg::Number, std::move(name), {}, lo, hi, "degrees from " + number(lo) + " to " + number(hi)};
}
ArgSpec extent(std::string name) { return {Arg::Number, std::move(name), {}, 0, kFar, "a size from 0 to " + number(kFar)}; }

// The word after "mark LABEL" that makes a mark of that kind.
std::string markKind(ScenarioOp kind) {
    // The words must match the "mark ..." keys in shapes(): parse() looks up "mark " plus this
    // word with at(), which throws when there is no such key. A new kind of mark needs its own
    // case, or it would pass for "time".
    switch (kind) {
        case ScenarioOp::MarkPosition: return "position";
        case ScenarioOp::MarkHeading: return "heading";
        case ScenarioOp::MarkInt: return "int";
        default: return "time";
    }
}

// What a mark of each kind keeps, as a message says it.
std::string keptReading(ScenarioOp kind) {
    // Used in pairs by parse(), as in "marks a position, not a time". A new kind of mark needs a
    // case here as well as in markKind().
    switch (kind) {
        case ScenarioOp::MarkPosition: return "a position";
        case ScenarioOp::MarkHeading: return "a heading";
        case ScenarioOp::MarkInt: return "a stored number";
        default: return "a time";
    }
}

// Commands of one word, and the sub-commands of "ads" (looked up as "ads fill", "ads latency" and
// "ads cap").
const std::map<std::string, Shape>& shapes() {
    // Built on the first call and constant afterwards, so references into it stay valid. A row is
    // all that parsing and help need for a one-word command, but a new "ads" sub-command must also
    // be added to the test in parse(). The map sorts by key, which is the order summary() lists
    // the commands in. Where a row has a fourth entry, it is the form the help prints.
    static const std::map<std::string, Shape> s = {
        {"load", {ScenarioOp::Load, {word("SCENE")}, "load a scene at the end of the frame"}},
        {"frames", {ScenarioOp::Frames,
                    {{Arg::Integer, "N", {}, 0, double(ScenarioLimits::kMostFrames),
                      "a whole number of frames from 0 to " + std::to_string(ScenarioLimits::kMostFrames)}},
                    "run N frames"}},
        {"wait", {ScenarioOp::Wait, {seconds()}, "run frames for that much game time"}},
        {"press", {ScenarioOp::Press, {word("HANDLER")}, "tap the button bound to HANDLER as a finger would"}},
        {"down", {ScenarioOp::Down, {word("HANDLER")}, "put a finger down on the control bound to HANDLER"}},
        {"up", {ScenarioOp::Up, {word("HANDLER")}, "lift that finger"}},
        {"key", {ScenarioOp::Key, {word("KEY"), choice({"down", "up"})}, "press or release a key"}},
        {"set-int", {ScenarioOp::SetInt, {word("KEY"), int32("N")}, "store a whole number under KEY"}},
        {"set-float", {ScenarioOp::SetFloat, {word("KEY"), anyFloat("V")}, "store a number under KEY"}},
        {"net", {ScenarioOp::Net, {choice({"online", "offline"})}, "the device's internet connection"}},
        {"ads fill", {ScenarioOp::AdsFill, {onOff()}, "whether the test ad network fills requests"}},
        {"ads latency", {ScenarioOp::AdsLatency, {seconds()},
                         "the test ad network answers loads and start-up after that much real time"}},
        {"ads cap", {ScenarioOp::AdsCap, {seconds()},
                     "the test ad network fills no interstitial for that much real time after one opened (0: no cap)"}},
        {"ad", {ScenarioOp::Ad, {choice({"watch", "close", "fail-show"})}, "finish the open full-screen ad"}},
        {"bot", {ScenarioOp::Bot, {onOff()}, "let the bot steer"}},
        {"slide", {ScenarioOp::Slide, {word("HANDLER"), anyFloat("V")}, "move the slider bound to HANDLER to V"}},
        {"call", {ScenarioOp::Call, {{Arg::Handler, "HANDLER"}},
                  "invoke a handler of a live component directly, e.g. AdsManager.showAd(5)"}},
        {"set-timescale", {ScenarioOp::SetTimescale,
                           {{Arg::Number, "V", {}, 0, ScenarioLimits::kLargestTimescale,
                             "a time scale from 0 to " + number(ScenarioLimits::kLargestTimescale)}},
                           "set the global time scale"}},
        {"place-rider", {ScenarioOp::PlaceRider, {coordinate("X"), coordinate("Y"), coordinate("Z")},
                         "put the held rider (before the start countdown ends) at that point"}},
        {"until-active", {ScenarioOp::UntilActive, {word("NAME"), seconds()}, "run frames until NAME is active"}},
        {"until-inactive", {ScenarioOp::UntilInactive, {word("NAME"), seconds()}, "run frames until NAME is inactive"}},
        {"until-log", {ScenarioOp::UntilLog, {text("\"LINE\""), seconds()},
                       "run frames until the log line comes (the log cursor moves past it)"}},
        {"until-scene", {ScenarioOp::UntilScene, {word("SCENE"), seconds()}, "run frames until SCENE is active"}},
        {"expect-int", {ScenarioOp::ExpectInt, {word("KEY"), int32("N")}, "the stored whole number"}},
        {"expect-float", {ScenarioOp::ExpectFloat, {word("KEY"), anyFloat("V")}, "the stored number"}},
        {"expect-absent", {ScenarioOp::ExpectAbsent, {word("KEY")}, "nothing is stored under KEY"}},
        {"expect-log", {ScenarioOp::ExpectLog, {text("\"LINE\"")},
                        "the log line came after the log cursor (which moves past it)"}},
        {"expect-no-log", {ScenarioOp::ExpectNoLog, {text("\"LINE\"")}, "the log line did not come after the log cursor"}},
        {"expect-scene", {ScenarioOp::ExpectScene, {word("SCENE")}, "the active scene"}},
        {"expect-active", {ScenarioOp::ExpectActive, {word("NAME"), trueFalse()}, "the object is active or not"}},
        {"expect-text", {ScenarioOp::ExpectText, {word("NAME"), text("\"TEXT\"")}, "the label shows TEXT"}},
        {"expect-timescale", {ScenarioOp::ExpectTimescale, {anyFloat("V")}, "the global time scale"}},
        {"expect-volume", {ScenarioOp::ExpectVolume, {anyFloat("V")}, "the listener volume"}},
        {"expect-banner", {ScenarioOp::ExpectBanner, {choice({"shown", "hidden"})}, "the banner is seen or not"}},
        {"expect-interactable", {ScenarioOp::ExpectInteractable, {word("HANDLER"), trueFalse()},
                                 "the button bound to HANDLER is interactable or not"}},
        {"expect-heading", {ScenarioOp::ExpectHeading,
                            {word("NAME"), degrees("DEG", -360, 360),
                             {Arg::Number, "TOL", {}, 0, 180, "a tolerance from 0 to 180 degrees"}},
                            "the object's heading (y of its Euler angles) is within TOL degrees of DEG, along the shorter arc"}},
        {"expect-position", {ScenarioOp::ExpectPosition,
                             {word("NAME"), coordinate("X"), coordinate("Y"), coordinate("Z"), tolerance()},
                             "the object's world position is within TOL of (X, Y, Z)"}},
        {"expect-anchored", {ScenarioOp::ExpectAnchored, {word("NAME"), coordinate("X"), coordinate("Y"), tolerance()},
                             "the widget's anchored position is within TOL of (X, Y)"}},
        {"expect-fill", {ScenarioOp::ExpectFill, {word("NAME"), unit("V")}, "the image's fill amount, within 0.005"}},
        {"expect-alpha", {ScenarioOp::ExpectAlpha, {word("NAME"), unit("V")},
                          "the canvas group's alpha (else the image's colour alpha), within 0.005"}},
        {"expect-color", {ScenarioOp::ExpectColor,
                          {word("NAME"), unit("R"), unit("G"), unit("B"), unit("A"), tolerance()},
                          "the colour the object shows (image, material, sprite or light), each channel within TOL"}},
        {"expect-enabled", {ScenarioOp::ExpectEnabled, {word("NAME"), word("COMPONENT"), trueFalse()},
                            "the component of that class on the object is enabled or not"}},
        {"expect-playing", {ScenarioOp::ExpectPlaying, {word("NAME"), trueFalse()},
                            "a sound source on the object is playing or not"}},
        {"expect-clip", {ScenarioOp::ExpectClip, {word("NAME"), word("CLIP")},
                         "a sound source on the object holds the clip named CLIP"}},
        {"expect-mixer", {ScenarioOp::ExpectMixer, {word("PARAM"), anyFloat("V")},
                          "the mixer's parameter (dB), within 0.01"}},
        {"expect-slider", {ScenarioOp::ExpectSlider, {word("HANDLER"), anyFloat("V")},
                           "the active slider bound to HANDLER shows V, within 0.001"}},
        {"expect-anim", {ScenarioOp::ExpectAnim, {word("NAME"), word("PARAM"), {Arg::AnimValue, "V"}},
                         "the animator parameter on the object or below it: true|false, a whole number, or a number within 0.001"}},
        {"expect-axis", {ScenarioOp::ExpectAxis, {word("NAME"), anyFloat("V")}, "the virtual input axis"}},
        {"expect-vbutton", {ScenarioOp::ExpectVButton, {word("NAME"), choice({"down", "up"})},
                            "the virtual input button is held or not"}},
        {"expect-count", {ScenarioOp::ExpectCount,
                          {word("TAG"), {Arg::Integer, "N", {}, 0, 2147483647.0, "a whole number from 0 to 2147483647"}},
                          "N active objects carry the tag"}},
        {"expect-url", {ScenarioOp::ExpectUrl, {text("\"URL\"")},
                        "the address was opened after the url cursor (which moves past it)"}},
        {"expect-no-url", {ScenarioOp::ExpectNoUrl, {}, "no address was opened after the url cursor"}},
        {"expect-quit", {ScenarioOp::ExpectQuit, {}, "the game asked to quit"}},
        {"expect-ad-request", {ScenarioOp::ExpectAdRequest, {adFormat(), choice({"npa", "personal"})},
                               "the last request of that format carried \"npa\" = \"1\" or not, and the keyword \"game\""}},
        {"expect-ad-unit", {ScenarioOp::ExpectAdUnit, {adFormat(), word("ID")},
                            "the last request of that format used the ad unit ID"}},
        {"expect-consent-meta", {ScenarioOp::ExpectConsentMeta, {choice({"true", "false", "none"})},
                                 "the consent flag last forwarded to the mediation adapter"}},
        {"expect-camera", {ScenarioOp::ExpectCamera, {word("NAME")}, "the camera on the object NAME draws the scene"}},
        {"expect-banner-rect", {ScenarioOp::ExpectBannerRect,
                                {coordinate("X"), coordinate("Y"), extent("W"), extent("H"), tolerance()},
                                "the banner is shown with its lower-left corner at (X, Y) and W wide, H high, in "
                                "the units of the game's canvases (1080 x 1920 on an upright 9:16 screen), each within TOL"}},
        // "mark LABEL KIND ..." is looked up as "mark KIND".
        {"mark position", {ScenarioOp::MarkPosition, {word("LABEL"), word("NAME")},
                           "keep the object's world position under LABEL", "mark LABEL position NAME"}},
        {"mark heading", {ScenarioOp::MarkHeading, {word("LABEL"), word("NAME")},
                          "keep the object's heading under LABEL", "mark LABEL heading NAME"}},
        {"mark int", {ScenarioOp::MarkInt, {word("LABEL"), word("KEY")},
                      "keep the stored whole number under LABEL (an absent key counts as 0)", "mark LABEL int KEY"}},
        {"mark time", {ScenarioOp::MarkTime, {word("LABEL")},
                       "keep the script's time (the frames run so far) under LABEL", "mark LABEL time"}},
        {"expect-moved", {ScenarioOp::ExpectMoved, {markOf(ScenarioOp::MarkPosition), extent("METRES")},
                          "the object marked under LABEL is at least METRES from where it was then"}},
        {"expect-turned", {ScenarioOp::ExpectTurned,
                           {markOf(ScenarioOp::MarkHeading), degrees("DEG", -180, 180),
                            {Arg::Number, "TOL", {}, 0, 180, "a tolerance from 0 to 180 degrees"}},
                           "the object marked under LABEL has turned DEG degrees since (to the right is positive, "
                           "along the shorter arc), within TOL"}},
        {"expect-int-delta", {ScenarioOp::ExpectIntDelta, {markOf(ScenarioOp::MarkInt), int32("N")},
                              "the number stored under the key marked as LABEL has grown by N since (an absent key counts as 0)"}},
        {"expect-elapsed", {ScenarioOp::ExpectElapsed, {markOf(ScenarioOp::MarkTime), seconds(), tolerance()},
                            "SECONDS of the script's time have run since the mark LABEL, within TOL"}},
    };
    return s;
}

// Shared by read(), which knows the size before it loads the file, and parse(), which measures a
// text handed to it directly.
std::string tooLarge(std::uintmax_t bytes) {
    return "the script holds " + std::to_string(bytes) + " bytes, more than the " +
           std::to_string(ScenarioLimits::kLargestScript) + " a script may hold";
}

bool parseNumber(const std::string& s, double& out) { return parseFiniteDouble(s, out); }

// Accepts decimal digits with an optional minus and nothing else: +5, 1e3 and 5x all fail, the
// last because the conversion stops before the end of the text. A value too large for long long
// fails through r.ec.
bool parseInteger(const std::string& s, long long& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool isIdentifier(std::string_view s) {
    if (s.empty()) return false;
    // The cast is needed because isalnum is undefined for a negative char, which a byte of a
    // non-ASCII letter can be.
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// Class.Operation, with its fixed argument in parentheses if it takes one: AdsManager.showAd(5).
bool isHandler(std::string_view s) {
    // Checks the form only, not whether the handler exists. AdsManager.showAd(5) is cut at the
    // parenthesis to AdsManager.showAd, then split at the dot into two identifiers. What stands
    // between the parentheses is not looked at.
    std::string_view name = s;
    if (auto open = s.find('('); open != std::string_view::npos) {
        if (s.back() != ')') return false;
        name = s.substr(0, open);
    }
    // Searched in the name alone, so a dot in the argument, as in Foo.Bar(1.5), does no harm. With
    // a second dot, as in A.B.C, the part after the first is no identifier and the handler is
    // refused.
    auto dot = name.find('.');
    return dot != std::string_view::npos && isIdentifier(name.substr(0, dot)) && isIdentifier(name.substr(dot + 1));
}

// Completes "argument N must be ..." in parse(). A new kind of argument needs a case here, or the
// message ends in nothing.
std::string describe(const ArgSpec& a) {
    switch (a.kind) {
        case Arg::Word: return "a name";
        case Arg::Handler: return "a handler";
        case Arg::Text: return "a text in double quotes";
        case Arg::Number: return "a number";
        case Arg::Integer: return "a whole number";
        case Arg::Choice: return "a word";
        case Arg::AnimValue: return "true, false or a number";
        case Arg::Mark: return "a label";
    }
    return "";
}

std::string usage(const std::string& command, const Shape& shape) {
    // The mark commands need a form of their own: their key holds the kind, so the general rule
    // would print "mark heading LABEL NAME", with the label in the wrong place.
    if (!shape.form.empty()) return shape.form;
    std::string u = command;
    for (const ArgSpec& a : shape.args) u += " " + a.name;
    return u;
}

}  // namespace

std::string ScenarioScript::summary() {
    // Only the introduction is written by hand; the rest comes from shapes().
    std::string out =
        "A name or a handler may be quoted, to hold blanks: expect-active \"Follow Camera\" true.\n"
        "A mark keeps a reading under a label for the checks after it to compare with:\n"
        "mark h heading Rider0, then later expect-turned h 60 1.5.\n";
    for (const auto& [command, shape] : shapes()) {
        // The meaning beside the command (under it when the command is long), wrapped at the width.
        constexpr std::size_t kColumn = 36, kWidth = 100;
        std::string line = "  " + usage(command, shape);
        // Keeps at least two blanks before the meaning. A usage of up to 32 characters, 34 with
        // the indent, shares its line with the meaning; a longer one gets a line to itself and the
        // meaning starts on the next.
        if (line.size() + 2 > kColumn) {
            out += line + "\n";
            line.clear();
        }
        // Pads up to the column where the meaning starts, or makes a line of blanks when the usage
        // has just been written out.
        line.resize(kColumn, ' ');
        std::istringstream words(shape.meaning);
        std::string w;
        bool first = true;
        while (words >> w) {
            // The 1 is the blank before the word. The first word of a line is placed without the
            // test, so a word too long for the width still gets printed and the loop moves on.
            if (!first && line.size() + 1 + w.size() > kWidth) {
                out += line + "\n";
                line = std::string(kColumn, ' ');
                first = true;
            }
            line += (first ? "" : " ") + w;
            first = false;
        }
        out += line + "\n";
    }
    return out;
}

// Checks all that can be known without the game: syntax, argument kinds, ranges and the order of
// marks. Whether a scene, key or object exists does not come up here. The result holds either
// every command of the script or an error and no commands.
ScenarioParse ScenarioScript::parse(const std::string& text) {
    ScenarioParse result;
    if (text.size() > ScenarioLimits::kLargestScript) {
        result.error = tooLarge(text.size());
        return result;
    }
    // Room for every line, so that a long script leaves no slack behind; comment lines waste a little.
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    // The cap keeps a script of many blank lines from reserving more commands than parse() would
    // accept.
    result.commands.reserve(std::min(lines, ScenarioLimits::kMostCommands));
    std::map<std::string, ScenarioOp> marks;  // the kind of the last mark under each label so far
    std::istringstream in(text);
    std::string line;
    std::vector<Token> tokens;
    std::string why;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // Clears the commands already read, so that a caller cannot run the first half of a broken
        // script. The lambda returns a copy of the result, which each error path hands straight
        // back.
        auto fail = [&](const std::string& msg) {
            result.error = "line " + std::to_string(n) + ": " + msg;
            result.commands.clear();
            return result;
        };
        if (!tokenize(line, tokens, why)) return fail(why);
        if (tokens.empty()) continue;
        if (tokens[0].quoted) return fail("a command must start with its name, not a text");
        // Tested after blank and comment lines have been skipped, so these do not count towards
        // the limit.
        if (result.commands.size() >= ScenarioLimits::kMostCommands)
            return fail("a script holds at most " + std::to_string(ScenarioLimits::kMostCommands) + " commands");
        std::string command = tokens[0].value;
        // Stays at or below the number of tokens in every branch, which keeps the unsigned
        // subtraction tokens.size() - first from wrapping round.
        std::size_t first = 1;  // the first argument's token
        if (command == "ads") {
            const bool known = tokens.size() >= 2 && !tokens[1].quoted &&
                               (tokens[1].value == "fill" || tokens[1].value == "latency" || tokens[1].value == "cap");
            if (!known) return fail("\"ads\" takes fill on|off, latency SECONDS or cap SECONDS");
            // "ads latency 1.5" becomes the command "ads latency" with its arguments from token 2,
            // which leaves one token for the one argument of that row.
            command += " " + tokens[1].value;
            first = 2;
        } else if (command == "mark") {
            // mark LABEL KIND [NAME]: the kind picks the shape; the label stays the first argument.
            const bool known = tokens.size() >= 3 && !tokens[2].quoted &&
                               shapes().count("mark " + tokens[2].value) != 0;
            if (!known) return fail("\"mark\" takes LABEL position NAME, LABEL heading NAME, LABEL int KEY or LABEL time");
            // Must come before the erase, which removes the token read here. "mark h heading
            // Rider0" becomes the command "mark heading" with the tokens mark, h, Rider0, so
            // `first` remains 1 and the label is argument 1.
            command += " " + tokens[2].value;
            tokens.erase(tokens.begin() + 2);
        }
        // Keys with a blank in them are reached only through the two branches above, as a bare
        // word can hold a blank only within quotes or parentheses, which stay part of the word.
        auto it = shapes().find(command);
        if (it == shapes().end()) return fail("unknown command " + shown(command));
        const Shape& shape = it->second;
        if (tokens.size() - first != shape.args.size())
            return fail("\"" + command + "\" takes " + std::to_string(shape.args.size()) + " argument(s), not " +
                        std::to_string(tokens.size() - first));
        ScenarioCommand cmd;
        cmd.line = n;
        cmd.op = shape.op;
        // `number`, `integer` and `word` keep the first value of their kind, while `numbers` and
        // `words` keep them all in order. "expect-position Rider0 1 2 3 0.5" gives word Rider0,
        // number 1 and numbers 1, 2, 3, 0.5.
        bool firstNumber = true, firstWord = true;
        for (std::size_t a = 0; a < shape.args.size(); ++a) {
            const Token& t = tokens[first + a];
            const ArgSpec& wanted = shape.args[a];
            const std::string where = "argument " + std::to_string(a + 1) + " must be " + describe(wanted);
            // A text goes into `text` alone, not into `words`. Here an empty one is allowed,
            // unlike for names, so a script can expect a label to show nothing.
            if (wanted.kind == Arg::Text) {
                if (!t.quoted) return fail(where);
                cmd.text = t.value;
                continue;
            }
            const bool named = wanted.kind == Arg::Word || wanted.kind == Arg::Handler || wanted.kind == Arg::Mark;
            if (t.quoted && !named) return fail(where + ", not a quoted text");
            // Only a quoted token can be empty, as a bare one has at least one character.
            if (t.quoted && t.value.empty()) return fail(where + ", not an empty text");
            auto keepNumber = [&](double v) {
                cmd.numbers.push_back(v);
                if (firstNumber) cmd.number = v;
                firstNumber = false;
            };
            switch (wanted.kind) {
                case Arg::Word:
                    if (firstWord) cmd.word = t.value;
                    firstWord = false;
                    cmd.words.push_back(t.value);
                    break;
                case Arg::Mark: {
                    // `marks` is filled once a whole line has been accepted, so the label must
                    // come from an earlier line, and it is the latest mark under that label that
                    // counts. After "mark a time" and then "mark a int coins", expect-elapsed on a
                    // is refused, because a now marks a stored number.
                    auto kept = marks.find(t.value);
                    if (kept == marks.end())
                        return fail("no earlier line marks " + shown(t.value) + " (" +
                                    usage("mark", shapes().at(std::string("mark ") + markKind(wanted.mark))) + ")");
                    if (kept->second != wanted.mark)
                        return fail(shown(t.value) + " marks " + keptReading(kept->second) + ", not " +
                                    keptReading(wanted.mark));
                    cmd.word = t.value;
                    firstWord = false;
                    cmd.words.push_back(t.value);
                    break;
                }
                case Arg::Handler:
                    // A quoted handler arrives here with its escapes resolved, so
                    // "Foo.Bar(\"Next\")" in quotes and a bare Foo.Bar("Next") give the same
                    // value.
                    if (!isHandler(t.value))
                        return fail(shown(t.value) + " is not a handler such as gameManager.Pause or AdsManager.showAd(5)");
                    cmd.word = t.value;
                    cmd.words.push_back(t.value);
                    break;
                case Arg::Number: {
                    double v = 0;
                    if (!parseNumber(t.value, v)) return fail(shown(t.value) + " is not a number");
                    // The game keeps these as floats: a value that does not survive the conversion is refused.
                    if (!std::isfinite(static_cast<float>(v)) || v < wanted.lo || v > wanted.hi)
                        return fail(shown(t.value) + " must be " + wanted.range);
                    keepNumber(v);
                    break;
                }
                case Arg::Integer: {
                    long long v = 0;
                    // The 32-bit test comes before the command's own range: 3000000000 fits a long
                    // long but gets this message. Every value that passes converts to double
                    // exactly, so the comparison with the bounds below loses nothing.
                    if (!parseInteger(t.value, v) || v < -2147483648LL || v > 2147483647LL)
                        return fail(shown(t.value) + " is not a whole 32-bit number");
                    if (double(v) < wanted.lo || double(v) > wanted.hi) return fail(shown(t.value) + " must be " + wanted.range);
                    // Must precede keepNumber(), which clears firstNumber; the other way round
                    // `integer` would not be set at all.
                    if (firstNumber) cmd.integer = v;
                    keepNumber(double(v));
                    break;
                }
                case Arg::AnimValue: {
                    double v = 0;
                    // The value is checked here but kept as the script wrote it, in `words` only,
                    // so that 3 and 3.0 can still be told apart when the command runs.
                    if (t.value != "true" && t.value != "false" &&
                        (!parseNumber(t.value, v) || !std::isfinite(static_cast<float>(v))))
                        return fail(shown(t.value) + " must be true, false or a number");
                    cmd.words.push_back(t.value);
                    break;
                }
                case Arg::Choice: {
                    bool ok = false;
                    for (auto& c : wanted.choices) ok = ok || c == t.value;
                    if (!ok) {
                        std::string list;
                        // Writes the words as a sentence would: "on or off", or "banner,
                        // interstitial or rewarded".
                        for (std::size_t k = 0; k < wanted.choices.size(); ++k)
                            list += (k == 0 ? "" : k + 1 == wanted.choices.size() ? " or " : ", ") + wanted.choices[k];
                        return fail(shown(t.value) + " must be " + list);
                    }
                    // With two choices the last one stays in `text`: "expect-ad-request banner
                    // npa" leaves npa there, and `words` holds both. A choice does not set `word`,
                    // so in "expect-active Rider0 true" that is still Rider0.
                    cmd.text = t.value;
                    cmd.words.push_back(t.value);
                    break;
                }
                // Texts were dealt with before the switch; the case is there so that every kind is
                // named.
                case Arg::Text: break;
            }
        }
        switch (cmd.op) {
            case ScenarioOp::MarkPosition: case ScenarioOp::MarkHeading: case ScenarioOp::MarkInt:
            case ScenarioOp::MarkTime:
                // Done after all arguments have passed. `word` is the label here, because it is
                // the first argument of each mark command. Marking a label again replaces its kind
                // for the lines that follow.
                marks[cmd.word] = cmd.op;
                break;
            default: break;
        }
        result.commands.add(cmd);
    }
    // The room reserved was counted from the lines, so blank and comment lines have left some of
    // it unused.
    result.commands.shrink();
    return result;
}

// Loads the file and hands it to parse(). Errors found here concern the file as a whole and so
// carry no line number.
ScenarioParse ScenarioScript::read(const std::string& path) {
    ScenarioParse result;
    std::error_code error;
    // The error_code form does not throw. On failure it returns the largest value of the type, so
    // `error` has to be tested before `bytes` is compared with the limit or used as a size.
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    // Binary mode keeps the count of bytes read in line with file_size on platforms that translate
    // line ends; tokenize() takes care of the \r that may remain.
    std::ifstream in(path, std::ios::binary);
    if (error || !in) {
        result.error = "cannot read the script";
        return result;
    }
    // Comes before the string is allocated, so the size of the file cannot demand more memory than
    // the limit.
    if (bytes > ScenarioLimits::kLargestScript) {
        result.error = tooLarge(bytes);
        return result;
    }
    std::string text(static_cast<std::size_t>(bytes), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Drops the unread tail of zero bytes if the read gave less than file_size announced, for
    // instance because the file shrank in between.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parse(text);
}

}  // namespace flume
