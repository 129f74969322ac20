/*
 * Turns the text of a binding into a call on a component. The text is split into a name and
 * argument texts, the name selects its registered forms, and the first form whose argument count
 * and types fit decides the result. Calling and checking share this path; a check passes no
 * scenes, so the form stops after parsing.
 */
#include "platform/ui/HandlerTable.h"

#include "platform/core/NumberText.h"

namespace flume {

namespace handler_args {

bool parse(std::string_view text, bool& out) {
    if (text == "true") return out = true, true;
    if (text == "false") return out = false, true;
    return false;
}

bool parse(std::string_view text, std::string& out) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    out.clear();
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if (c == '\\') {
            // The character after a backslash must lie before the closing quote, so a text whose
            // last inner character is a lone backslash is refused.
            if (i + 2 >= text.size() || (text[i + 1] != '"' && text[i + 1] != '\\')) return false;
            c = text[++i];
        } else if (c == '"') {
            return false;
        }
        out += c;
    }
    return true;
}

bool parse(std::string_view text, double& out) { return parseFiniteDouble(text, out); }

// The name and arguments are views into binding, whose text must outlive them.
bool split(std::string_view binding, std::string_view& name, std::vector<std::string_view>& args) {
    args.clear();
    auto open = binding.find('(');
    if (open == std::string_view::npos) {
        name = binding;
        return true;
    }
    if (binding.back() != ')') return false;
    name = binding.substr(0, open);
    // Drops both parentheses: "f(3)" has size 4 and open = 1, leaving 4 - 1 - 2 = 1 character.
    std::string_view inside = binding.substr(open + 1, binding.size() - open - 2);
    auto trim = [](std::string_view s) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        return s;
    };
    // "f()" and "f( )" both mean no arguments, not one empty argument.
    if (trim(inside).empty()) return true;
    // Commas inside a quoted text belong to the text.
    bool quoted = false;
    std::size_t from = 0;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        char c = inside[i];
        if (quoted && c == '\\') {
            // Skips the escaped character, so \" does not end the quoted text.
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            args.push_back(trim(inside.substr(from, i - from)));
            from = i + 1;
        }
    }
    if (quoted) return false;
    args.push_back(trim(inside.substr(from)));
    return true;
}

}  // namespace handler_args

HandlerCall HandlerTable::dispatch(std::string_view binding, SceneManager* scenes) const {
    HandlerCall out;
    std::string_view name;
    std::vector<std::string_view> args;
    bool closed = handler_args::split(binding, name, args);
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        out.status = HandlerCall::Status::Unknown;
        return out;
    }
    // The class name is the part before the first dot: "gameManager.Pause" gives "gameManager".
    out.className = std::string(name.substr(0, name.find('.')));
    for (const Entry& e : it->second) out.expected += (out.expected.empty() ? "" : " or ") + e.form;
    out.status = HandlerCall::Status::BadArguments;
    if (!closed) return out;
    for (const Entry& e : it->second) {
        if (e.arity != args.size()) continue;
        HandlerCall::Status s = e.run(args, scenes);
        // Another form with the same count may take other types, so the search goes on. Any other
        // status is final, so at most one form is invoked.
        if (s == HandlerCall::Status::BadArguments) continue;
        out.status = s;
        return out;
    }
    return out;
}

HandlerCall HandlerTable::call(std::string_view binding, SceneManager& scenes) const { return dispatch(binding, &scenes); }

HandlerCall HandlerTable::check(std::string_view binding) const { return dispatch(binding, nullptr); }

// Names come out sorted, in the map's key order, once each however many forms they have.
std::vector<std::string> HandlerTable::names() const {
    std::vector<std::string> out;
    for (const auto& [name, list] : entries_) out.push_back(name);
    return out;
}

}  // namespace flume
