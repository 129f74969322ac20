#include "platform/core/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace flume {

bool parseFiniteDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    double value = 0;
#if defined(__cpp_lib_to_chars)
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
#else
    // Standard libraries without the floating-point from_chars (the browser build's): strtod,
    // held to what from_chars accepts. The game never changes the C locale, so '.' is the point.
    const char c0 = text.front();
    if (c0 != '-' && c0 != '.' && (c0 < '0' || c0 > '9')) return false;
    if (text.find_first_of("xXpP") != std::string_view::npos) return false;
    std::string s(text);
    char* end = nullptr;
    errno = 0;
    value = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE) return false;
#endif
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace flume
