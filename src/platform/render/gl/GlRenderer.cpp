#include "platform/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

namespace flume::gl {

GlRenderer::GlRenderer() : ui_(canvas_, font_) {}

std::string GlRenderer::init() {
    std::string error;
    std::string path = GlFont::findDejaVu(error);
    if (path.empty()) return error;
    if (std::string e = font_.load(path); !e.empty()) return e;
    if (std::string e = canvas_.init(); !e.empty()) return e;
    return scene_.init();
}

void GlRenderer::draw(int width, int height) {
    width_ = width;
    height_ = height;
    scene_.draw(width, height);
    canvas_.begin(width, height, font_.texture());
    ui_.draw(width, height);
}

void GlRenderer::finish() {
    canvas_.flush();
    glFlush();
}

}  // namespace flume::gl
