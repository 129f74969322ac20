#include "platform/render/gl/GlRenderer.h"

#include "platform/render/gl/GlApi.h"

#include "platform/ui/UiSystem.h"

namespace flume::gl {

GlRenderer::GlRenderer() : ui_(canvas_, font_) {}

std::string GlRenderer::init() {
    std::string error;
    std::string path = GlFont::findDejaVu(error);
    if (path.empty()) return error;
    if (std::string e = font_.load(path); !e.empty()) return e;
    if (std::string e = canvas_.init(); !e.empty()) return e;
    if (std::string e = target_.init(); !e.empty()) return e;
    return scene_.init();
}

void GlRenderer::draw(int width, int height, bool covered) {
    width_ = width;
    height_ = height;
    std::vector<UiDrawItem> items;
    if (!covered) items = UiSystem::current().drawList();
    const std::size_t cover = covered ? 0 : GlUiRenderer::coveringItem(items, width, height);
    if (cover == items.size() && !covered) {
        drawScene(width, height);
    } else {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    canvas_.begin(width, height, font_.texture());
    ui_.draw(items, cover == items.size() ? 0 : cover);
}

void GlRenderer::drawScene(int width, int height) {
    GLint window = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    int sceneWidth = 0, sceneHeight = 0;
    GlSceneTarget::sceneSize(width, height, maxScenePixels_, sceneWidth, sceneHeight);
    if (!target_.bind(sceneWidth, sceneHeight)) {
        scene_.draw(width, height);
        return;
    }
    scene_.draw(sceneWidth, sceneHeight);
    target_.setReady(true);
    target_.present(static_cast<unsigned>(window), width, height);
}

void GlRenderer::finish() {
    canvas_.flush();
    glFlush();
}

}  // namespace flume::gl
