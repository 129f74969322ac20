#pragma once
// How a scenario's messages show values, so that every message stays one line whatever the script
// or the game holds: control bytes escaped and a long value cut (with the size it had). `plain` is
// for a name inside a sentence, `shown` puts a text in double quotes, and a number comes in its
// shortest form.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/OneLine.h"

namespace flume {

inline std::string plain(std::string_view text, std::size_t limit = kOneLineLimit) { return oneLine(text, limit); }
inline std::string shown(std::string_view text) { return quotedLine(text); }
std::string shown(double value);

// A whole message made one line: control bytes escaped (backslashes stay as its parts put them)
// and cut at `limit` bytes.
std::string messageLine(std::string_view message, std::size_t limit);

}  // namespace flume
