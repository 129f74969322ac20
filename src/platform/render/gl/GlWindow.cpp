/*
 * Opens an SDL window with a GL context, reports its sizes, reads its back buffer and swaps it.
 * open() runs in a fixed order: video system, GL attributes, window, context, then the calls that
 * need that context current. A failure after the window exists goes through close(), so no
 * half-open state remains. On a closed window the size queries give zero and swap() does nothing.
 */
#include "platform/render/gl/GlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlContextProfile.h"

namespace flume {

GlWindow::~GlWindow() { close(); }

std::string GlWindow::open(const GlWindowSettings& s) {
    close();
    // close() leaves the video system running, so a second open() finds it already started.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("cannot start the video system: ") + SDL_GetError();
    driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL applies these attributes when a window and its context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    gl::GlContextProfile::requestAttributes();  // last: it may change the buffers above

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                               s.height, flags);
    if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // The message is built before close(), whose SDL calls could replace the error text.
        std::string err =
            std::string("cannot create an ") + gl::GlContextProfile::name() + " context: " + SDL_GetError();
        close();
        return err;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (std::string err = gl::GlContextProfile::checkCurrent(); !err.empty()) {
        close();
        return err;
    }
    gl::GlContextProfile::setSwapInterval(s.vsync);
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, from which a std::string must not be built.
    renderer_ = r ? r : "unknown";
    return "";
}

void GlWindow::close() {
    // The context goes before its window, and both pointers are cleared so that a repeated call
    // does nothing.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void GlWindow::drawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::windowSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

std::vector<std::uint8_t> GlWindow::readPixels(int& width, int& height) const {
    drawableSize(width, height);
    // Widening first keeps the product out of int arithmetic. A closed window gives 0 × 0, and the
    // empty buffer returns before any GL call.
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    if (bottomUp.empty()) return bottomUp;
    // A larger alignment left set elsewhere could pad the rows past the buffer: at 8, three pixels
    // take 16 bytes, not 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> rows(bottomUp.size());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // GL returns the bottom row first; with a height of 3, output row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + stride * (height - 1 - y), stride, rows.data() + stride * y);
    return rows;
}

bool GlWindow::swapWaitsForDisplay() const { return gl::GlContextProfile::swapWaitsForDisplay(); }

void GlWindow::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace flume
