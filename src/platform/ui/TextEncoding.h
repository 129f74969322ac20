#pragma once
// Conversions at the edges of the UI, whose texts are 16-bit code units. Malformed input
// becomes U+FFFD (the replacement character) and the rest of the text is kept.
#include <string>
#include <string_view>

namespace flume {

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace flume
