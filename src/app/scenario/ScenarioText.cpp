/*
 * Formats numbers with a stream's default six significant digits, so 1234567 reads 1.23457e+06,
 * and escapes messages byte by byte.
 */
#include "app/scenario/ScenarioText.h"

#include <cstdio>
#include <sstream>

namespace flume {

std::string shown(double value) {
    std::ostringstream o;
    o << value;
    return o.str();
}

std::string messageLine(std::string_view message, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < message.size(); ++i) {
        // Measures escaped output, so a last escape can overshoot `limit` by three bytes, and the
        // suffix comes on top.
        if (out.size() >= limit) return out + "... (" + std::to_string(message.size()) + " bytes)";
        // Where char is signed, UTF-8 bytes would be negative and get escaped.
        auto u = static_cast<unsigned char>(message[i]);
        if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += message[i];
        }
    }
    return out;
}

}  // namespace flume
