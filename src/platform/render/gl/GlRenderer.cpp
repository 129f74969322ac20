#include "platform/render/gl/GlRenderer.h"

#include "platform/render/gl/GlApi.h"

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

void GlRenderer::draw(int width, int height, bool covered) { draw(lists_.build(width, height, covered)); }

void GlRenderer::draw(const DrawList& list) {
    width_ = list.width;
    height_ = list.height;
    sceneReused_ = false;
    scene_.clearStats(list.culled);
    // The veils are laid on the scene's picture, at its resolution, whenever the scene goes
    // through it; over a scene drawn straight into the window, the UI draws them in its order.
    bool veilsLaid = false;
    if (list.sceneShown) {
        veilsLaid = drawScene(list);
    } else {
        glViewport(0, 0, list.width, list.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    canvas_.begin(list.width, list.height, font_.texture());
    static const std::vector<Veil> kNone;
    ui_.draw(list.ui, list.uiFrom, veilsLaid ? list.picture.veils : kNone);
}

bool GlRenderer::drawScene(const DrawList& list) {
    GLint window = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    const ScenePicture& picture = list.picture;
    glEnable(GL_SCISSOR_TEST);
    KeptPicture::Show show = kept_.choose(list);
    if (show == KeptPicture::Show::Picture) {
        if (target_.bind(picture.width, picture.height)) {
            glScissor(0, picture.rows.bottom, picture.width, picture.rows.top - picture.rows.bottom);
            scene_.render(picture, picture.width, picture.height);
            for (const Veil& v : picture.veils) target_.veil(v.color);
            kept_.hold(list.key);
        } else {
            // No picture can be made: drawn into the window at its own size, the picture's view
            // stretched to it.
            kept_.drop();
            show = KeptPicture::Show::Window;
        }
    }
    glScissor(0, list.rows.bottom, list.width, list.rows.top - list.rows.bottom);
    if (show == KeptPicture::Show::Window) {
        scene_.render(picture, list.width, list.height);
    } else {
        sceneReused_ = show == KeptPicture::Show::Kept;
        target_.present(static_cast<unsigned>(window), list.width, list.height);
    }
    glDisable(GL_SCISSOR_TEST);
    return show != KeptPicture::Show::Window;
}

void GlRenderer::finish() {
    canvas_.flush();
    glFlush();
}

}  // namespace flume::gl
