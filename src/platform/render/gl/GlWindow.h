#pragma once
// An SDL window with the build's GL context (OpenGL 3.3 core on the desktop, ES 3.0 in the
// browser: GlContextProfile), vsync where the driver offers it and high-DPI drawing. Without a display,
// SDL_VIDEODRIVER=offscreen gives the same context through EGL; the frame can then only be read back
// (readPixels), which is how screenshots and the render tests see it. One window per process: SDL's video
// subsystem is process-wide.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace flume {

struct GlWindowSettings {
    std::string title = "Flume";
    int width = 540, height = 960;  // window size in screen points
    bool fullscreen = false;
    bool resizable = true;
    bool hidden = false;  // tests draw into a window nobody sees
    bool vsync = true;
};

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Opens the window and its context; on failure returns the reason (one line) and stays closed.
    std::string open(const GlWindowSettings& settings);
    bool isOpen() const { return window_ != nullptr; }
    void close();

    SDL_Window* sdlWindow() const { return window_; }
    // The framebuffer in pixels (larger than the window size on high-DPI screens).
    void drawableSize(int& width, int& height) const;
    // The window in screen points, the unit of mouse coordinates.
    void windowSize(int& width, int& height) const;
    // "Mesa ... llvmpipe", for the stats overlay and the log.
    const std::string& rendererName() const { return renderer_; }
    const std::string& videoDriver() const { return driver_; }

    // The back buffer as RGBA rows, top row first; call before swap().
    std::vector<std::uint8_t> readPixels(int& width, int& height) const;
    void swap();
    // Whether frames come at the display's rate by themselves (vsync, or a browser's frame
    // callback); if not, a player holds them to it.
    bool swapWaitsForDisplay() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string renderer_, driver_;
};

}  // namespace flume
