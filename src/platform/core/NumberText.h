#pragma once
// Strict reading of numbers from text (command lines, scripts, settings): the whole text must be
// one number in plain decimal notation, as std::from_chars reads it; no spaces, no '+', no hex.
#include <string_view>

namespace flume {

// A finite decimal number such as "-2.5" or "1e3"; false for anything else, out leaves unchanged.
bool parseFiniteDouble(std::string_view text, double& out);

}  // namespace flume
