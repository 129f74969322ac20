#include "platform/render/gl/GlRenderer.h"

#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core/Time.h"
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
    sceneReused_ = false;
    std::vector<UiDrawItem> items;
    if (!covered) items = UiSystem::current().drawList();
    const std::size_t cover = covered ? 0 : GlUiRenderer::coveringItem(items, width, height);
    int bottom = 0, top = height;
    if (cover == items.size() && !covered) GlUiRenderer::openRows(items, width, height, bottom, top);
    std::vector<GlUiRenderer::Veil> laid;
    if (cover == items.size() && !covered && bottom < top) {
        // Veils over the whole screen are laid on the scene's picture, at its resolution.
        laid = GlUiRenderer::veils(items, width, height);
        if (!drawScene(width, height, bottom, top, laid)) laid.clear();
    } else {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    canvas_.begin(width, height, font_.texture());
    ui_.draw(items, cover == items.size() ? 0 : cover, laid);
}

bool GlRenderer::drawScene(int width, int height, int bottom, int top, const std::vector<GlUiRenderer::Veil>& veils) {
    GLint window = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    int sceneWidth = 0, sceneHeight = 0;
    GlSceneTarget::sceneSize(width, height, maxScenePixels_, sceneWidth, sceneHeight);
    // The scene's rows that the open rows of the window sample (linear filtering reads one more
    // on each side); the rows under the UI's bars are left undrawn.
    const int sceneBottom = std::max(0, bottom * sceneHeight / height - 1);
    const int sceneTop = std::min(sceneHeight, (top * sceneHeight + height - 1) / height + 1);
    SceneFingerprint print = scene_.prepare(sceneWidth, sceneHeight);
    for (std::uint64_t* h : {&print.exact, &print.layout}) {
        *h = (*h ^ static_cast<std::uint64_t>(sceneBottom)) * 1099511628211ull;
        *h = (*h ^ static_cast<std::uint64_t>(sceneTop)) * 1099511628211ull;
        for (const GlUiRenderer::Veil& v : veils)
            for (float f : {v.color.r, v.color.g, v.color.b, v.color.a}) {
                std::uint32_t bits = 0;
                std::memcpy(&bits, &f, sizeof bits);
                *h = (*h ^ bits) * 1099511628211ull;
            }
    }

    glEnable(GL_SCISSOR_TEST);
    // The picture stands when nothing in the scene changed, or while time stands still (a paused
    // race under its panel) and the same things are seen from the same place: what still stirs
    // then (a pose settling by a hair) is not worth a frame's drawing.
    const auto alike = [](const SceneFingerprint& a, const SceneFingerprint& b) {
        return a == b || (Time::timeScale() == 0 && a.layout == b.layout);
    };
    const bool still = alike(print, lastPrint_);
    lastPrint_ = print;
    if (target_.holds(sceneWidth, sceneHeight) && alike(print, sceneKey_)) {
        sceneReused_ = true;
    } else if (sceneWidth == width && sceneHeight == height && !still) {
        // A moving scene at the window's own size is drawn straight into the window: its picture
        // would be copied over every pixel, only to be drawn anew the next frame. Once a frame
        // looks like the one before it, the picture is made, and kept while the scene stands.
        target_.setReady(false);
        glScissor(0, bottom, width, top - bottom);
        scene_.render();
        glDisable(GL_SCISSOR_TEST);
        return false;
    } else if (target_.bind(sceneWidth, sceneHeight)) {
        glScissor(0, sceneBottom, sceneWidth, sceneTop - sceneBottom);
        scene_.render();
        for (const GlUiRenderer::Veil& v : veils) target_.veil(v.color);
        target_.setReady(true);
        sceneKey_ = print;
    } else {
        glScissor(0, bottom, width, top - bottom);
        scene_.draw(width, height);
        glDisable(GL_SCISSOR_TEST);
        return false;
    }
    glScissor(0, bottom, width, top - bottom);
    target_.present(static_cast<unsigned>(window), width, height);
    glDisable(GL_SCISSOR_TEST);
    return true;
}

void GlRenderer::finish() {
    canvas_.flush();
    glFlush();
}

}  // namespace flume::gl
