#include "platform/core/OneLine.h"

namespace flume {

namespace {

// The length of the valid UTF-8 sequence that starts `text` at `i`, or 0 when the byte there
// starts none (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = at(i);
    std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (n == 0 || b > 0xF4 || b == 0xC0 || b == 0xC1 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    const unsigned char second = at(i + 1);
    if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second > 0x9F) || (b == 0xF0 && second < 0x90) ||
        (b == 0xF4 && second > 0x8F))
        return 0;
    return n;
}

void hex(std::string& out, unsigned char b) {
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[b >> 4];
    out += digits[b & 0xF];
}

// Escapes `text` into `out` until `limit` bytes of output; returns whether all of it went in.
bool escape(std::string& out, std::string_view text, std::size_t limit, bool quoted) {
    limit += out.size();
    std::size_t i = 0;
    while (i < text.size() && out.size() < limit) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80) {
            const std::size_t n = utf8Length(text, i);
            // U+0080..U+009F, the C1 controls, are two bytes C2 80..C2 9F: a terminal may act on them.
            if (n == 0 || (n == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)) {
                hex(out, b);
                ++i;
            } else {
                out.append(text.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (b) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\\': out += "\\\\"; break;
            case '"':
                if (quoted) out += '\\';
                out += '"';
                break;
            default:
                if (b < 0x20 || b == 0x7F) hex(out, b);
                else out += static_cast<char>(b);
        }
        ++i;
    }
    return i == text.size();
}

std::string sizeNote(std::string_view text) { return "... (" + std::to_string(text.size()) + " bytes)"; }

}  // namespace

std::string oneLine(std::string_view text, std::size_t limit) {
    std::string out;
    if (!escape(out, text, limit, false)) out += sizeNote(text);
    return out;
}

std::string quotedLine(std::string_view text, std::size_t limit) {
    std::string out = "\"";
    const bool whole = escape(out, text, limit, true);
    out += '"';
    if (!whole) out += sizeNote(text);
    return out;
}

}  // namespace flume
