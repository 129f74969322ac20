#pragma once
// One hidden window with an OpenGL 3.3 context per test program, on SDL's offscreen driver (no
// display needed), and a renderer for it. Tests that draw call OffscreenGl::get() and skip with
// its reason when no context can be made (a machine without EGL or GL drivers).
// Header-only: only test programs that link platform_gl include it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/render/gl/PngWriter.h"

namespace flume::test {

class OffscreenGl {
public:
    static constexpr int kWidth = 270, kHeight = 480;

    // The shared window, or null with `reason` set. It is never closed: the GL driver keeps some
    // of a context's memory until the process ends, and closing it at exit would unload the
    // driver and leave that memory to the leak checker as lost.
    static OffscreenGl* get(std::string& reason) {
        static OffscreenGl* instance = nullptr;
        static std::string failure;
        static bool tried = false;
        if (!tried) {
            tried = true;
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            auto gl = std::make_unique<OffscreenGl>();
            GlWindowSettings s;
            s.width = kWidth;
            s.height = kHeight;
            s.hidden = true;
            s.vsync = false;
            s.resizable = false;
            failure = gl->window.open(s);
            if (failure.empty()) failure = gl->renderer.init();
            if (failure.empty()) instance = gl.release();
        }
        reason = failure;
        return instance;
    }

    // The frame drawn so far as RGBA rows, top row first.
    std::vector<std::uint8_t> read(int& w, int& h) { return window.readPixels(w, h); }

    GlWindow window;
    gl::GlRenderer renderer;
};

#define FLUME_NEED_GL(var)                                                   \
    std::string glReason_;                                                   \
    ::flume::test::OffscreenGl* var = ::flume::test::OffscreenGl::get(glReason_); \
    if (!var) GTEST_SKIP() << "no OpenGL context: " << glReason_

// A frame read back, with pixel queries in the UI's coordinates (origin bottom-left, y up).
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    // For looking at a failing test's frame: FLUME_TEST_FRAMES=dir saves it there.
    void save(const std::string& name) const {
        if (const char* dir = std::getenv("FLUME_TEST_FRAMES")) gl::PngWriter::write(std::string(dir) + "/" + name + ".png", width, height, rgba);
    }

    const std::uint8_t* at(int x, int yUp) const {
        return &rgba[(static_cast<std::size_t>(height - 1 - yUp) * width + x) * 4];
    }
    // Pixels in [x0, x1) × [y0, y1) whose colour passes `test`.
    template <class F>
    int count(int x0, int y0, int x1, int y1, F&& test) const {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
                if (test(at(x, y))) ++n;
        return n;
    }
};

}  // namespace flume::test
