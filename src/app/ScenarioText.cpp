/*
 * Makes text and numbers fit to print on one line of a message. The text functions share one
 * escaping loop and differ in whether they escape quotes and backslashes, add surrounding quotes,
 * and where they cut long input.
 */
#include "app/ScenarioText.h"

#include <cstdio>
#include <sstream>

namespace flume {

namespace {

// Backslashes (and with `quoted` double quotes) escaped when `backslashes`; control bytes always.
std::string escaped(std::string_view text, bool quoted, std::size_t limit, bool backslashes = true) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Reached only when text remains at the limit, so text of exactly that length is not
        // marked. With a limit of 5, abcdefgh becomes abcde... (8 bytes).
        if (i == limit) return out + "... (" + std::to_string(text.size()) + " bytes)";
        char c = text[i];
        // Unsigned, so that bytes from 0x80 up are not taken for negative values below 0x20 and
        // escaped.
        auto u = static_cast<unsigned char>(c);
        if (backslashes && ((quoted && c == '"') || c == '\\')) {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string plain(std::string_view text, std::size_t limit) { return escaped(text, false, limit); }

std::string shown(std::string_view text) {
    std::string body = escaped(text, true, kShownLimit);
    // The added mark comes last, so rfind finds it even if the text holds the same characters; the
    // closing quote then goes before the mark.
    auto cut = body.rfind("... (");
    if (text.size() > kShownLimit && cut != std::string::npos) return "\"" + body.substr(0, cut) + "\"" + body.substr(cut);
    return "\"" + body + "\"";
}

std::string messageLine(std::string_view message, std::size_t limit) { return escaped(message, false, limit, false); }

std::string shown(double value) {
    // A stream's default six significant digits: 0.1 stays 0.1 and 1234567 becomes 1.23457e+06.
    std::ostringstream o;
    o << value;
    return o.str();
}

}  // namespace flume
