#pragma once
// The hidden window the rendering benchmarks draw into: a fixed size, no vsync, so that a frame
// costs what its drawing costs. Offscreen (no X server) when the machine has no display.
#include <cstdlib>
#include <string>

#include "platform/render/gl/GlWindow.h"

namespace flume::bench {

// Opens `window` at `width` x `height`; the error, or "" once it is open.
inline std::string openOffscreenWindow(GlWindow& window, int width, int height) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GlWindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.hidden = true;
    settings.vsync = false;
    settings.resizable = false;
    return window.open(settings);
}

}  // namespace flume::bench
