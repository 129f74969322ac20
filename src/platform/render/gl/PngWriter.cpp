/*
 * Writes an RGBA frame, top row first, as an RGB PNG without its alpha, returning an empty string
 * on success and a reason otherwise.
 */
#include "platform/render/gl/PngWriter.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace flume::gl {

std::string PngWriter::write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return "no frame to write";
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
        rgb[i * 3] = rgba[i * 4];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    // Both settings are globals of the library, so they are set on each call.
    stbi_write_png_compression_level = 9;
    stbi_flip_vertically_on_write(0);
    // Cleared so that an older error is not reported as the cause.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3))
        return "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return "";
}

}  // namespace flume::gl
