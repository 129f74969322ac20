#include "platform/render/gl/GlContextProfile.h"

#include <SDL.h>

namespace flume::gl {

void GlContextProfile::requestAttributes() {
    // SDL's browser backend makes a WebGL2 context for an ES 3 request.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    // An opaque canvas: the page never shows through, and the browser composites it cheaper.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
}

// The link allows WebGL2 only (-sMIN_WEBGL_VERSION=2), so a context that was made is enough.
std::string GlContextProfile::checkCurrent() { return ""; }

const char* GlContextProfile::name() { return "OpenGL ES 3.0 (WebGL2)"; }

// ES has no default float precision in fragment shaders; phones' GPUs all offer highp.
const char* GlContextProfile::shaderPreamble() {
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

// The browser's frame callback comes at the display's rate; SDL's swap interval would change how
// the browser calls the frames (0 means timers), so it is left as the browser has it.
void GlContextProfile::setSwapInterval(bool) {}

bool GlContextProfile::swapWaitsForDisplay() { return true; }

bool GlContextProfile::blitsCheaply() {
    // A blit to the page's canvas stalls the browser's drawing: a textured triangle costs far less.
    return false;
}

}  // namespace flume::gl
