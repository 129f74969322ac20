#include "platform/render/gl/GlContextProfile.h"

#include <SDL.h>

#include "platform/render/gl/GlApi.h"

namespace flume::gl {

void GlContextProfile::requestAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
}

std::string GlContextProfile::checkCurrent() {
    return epoxy_gl_version() < 33 ? "the OpenGL driver offers less than version 3.3" : "";
}

const char* GlContextProfile::name() { return "OpenGL 3.3 core"; }

const char* GlContextProfile::shaderPreamble() { return "#version 330 core\n"; }

void GlContextProfile::setSwapInterval(bool vsync) {
    // Adaptive vsync where offered, else plain vsync; neither is an error (offscreen has none).
    if (vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!vsync) SDL_GL_SetSwapInterval(0);
}

bool GlContextProfile::swapWaitsForDisplay() { return SDL_GL_GetSwapInterval() != 0; }

bool GlContextProfile::blitsCheaply() {
    // A software rasteriser copies a blit with less work per pixel than it shades a triangle.
    return true;
}

}  // namespace flume::gl
