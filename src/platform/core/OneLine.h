#pragma once
// Puts an outside value (an address, a file's text, a database's message, a script's word) into a
// diagnostic so that the diagnostic stays one line a reader can trust: control bytes and bytes
// that are not UTF-8 come out as escapes (\n, \t, \x1b), so no value can end the line or forge the
// next one ("error: ..."), and a long value is cut, with the size it had.
#include <cstddef>
#include <string>
#include <string_view>

namespace flume {

// The longest part of a value a diagnostic shows; the rest is cut.
inline constexpr std::size_t kOneLineLimit = 160;

// `text` with backslashes, control bytes (C0, DEL, C1) and invalid UTF-8 escaped; when that
// passes `limit` bytes it is cut there (never inside a character or an escape) and "... (N bytes)"
// tells the size the value had.
std::string oneLine(std::string_view text, std::size_t limit = kOneLineLimit);

// The same in double quotes, with the quote itself escaped, for a value inside a sentence; the
// size of a cut value follows the closing quote.
std::string quotedLine(std::string_view text, std::size_t limit = kOneLineLimit);

}  // namespace flume
