#pragma once
// Writes a frame read back from the window as an opaque PNG (the alpha channel is dropped, so a
// screenshot never shows through where the UI blended).
#include <cstdint>
#include <string>
#include <vector>

namespace flume::gl {

class PngWriter {
public:
    // `rgba`: rows top first. Returns what went wrong, or empty on success.
    static std::string write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace flume::gl
