#pragma once
// The GL context the window asks for and what every shader starts with: OpenGL 3.3 core on the
// desktop, OpenGL ES 3.0 (WebGL2) in the browser. The shaders are written in the common subset
// of GLSL 3.30 and GLSL ES 3.00.
#include <string>

namespace flume::gl {

struct GlContextProfile {
    // Sets SDL's context attributes; call before the window is created.
    static void requestAttributes();
    // Empty when the current context is enough, else the one-line reason.
    static std::string checkCurrent();
    // "OpenGL 3.3 core", for messages.
    static const char* name();
    // The version line (and precision lines where needed) put before every shader's source.
    static const char* shaderPreamble();
    // With the context current: waits for the display at each swap, or not.
    static void setSwapInterval(bool vsync);
    static bool swapWaitsForDisplay();
    // Whether a filtered blit to the window is cheaper than drawing a textured triangle over it.
    static bool blitsCheaply();
};

}  // namespace flume::gl
