#pragma once
// The player's drawing: each frame's draw list (DrawListBuilder) executed into the current GL
// framebuffer: the scene into a picture of bounded size (GlSceneTarget) stretched over the window,
// or straight into the window, or the kept picture shown again (KeptPicture), then the UI on top
// at the window's resolution. Further 2D layers (the player's ad and stats overlays) draw through
// canvas() and font() before finish().
#include <string>

#include "platform/render/DrawListBuilder.h"
#include "platform/render/KeptPicture.h"
#include "platform/render/gl/GlCanvas.h"
#include "platform/render/gl/GlFont.h"
#include "platform/render/gl/GlSceneRenderer.h"
#include "platform/render/gl/GlSceneTarget.h"
#include "platform/render/gl/GlUiRenderer.h"

namespace flume::gl {

class GlRenderer {
public:
    GlRenderer();
    // Finds and loads the font and builds the shaders (needs a current GL context). Empty on
    // success; otherwise the one-line reason, e.g. that no font could be found.
    std::string init();

    // Builds this frame's draw list for a `width` × `height` framebuffer, draws it and opens the
    // 2D layer. With `covered` (the caller's 2D layer will cover the whole screen, as a
    // full-screen ad does) the frame is only cleared.
    void draw(int width, int height, bool covered = false);
    // Draws `list` and opens the 2D layer.
    void draw(const DrawList& list);
    // Draws the 2D layer added since draw().
    void finish();

    GlCanvas& canvas() { return canvas_; }
    GlFont& font() { return font_; }
    GlSceneRenderer& scene() { return scene_; }
    DrawListBuilder& lists() { return lists_; }
    // The most pixels the scene is drawn with (DrawListBuilder::kMaxScenePixels unless set); a
    // larger window gets it stretched.
    void setMaxScenePixels(int pixels) { lists_.setMaxScenePixels(pixels); }
    // Whether the last draw() showed the scene's picture of an earlier frame, nothing in the
    // scene having changed since.
    bool sceneReused() const { return sceneReused_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    // Shows the scene; true when its veils went with it (through the picture).
    bool drawScene(const DrawList& list);

    GlFont font_;
    GlCanvas canvas_;
    DrawListBuilder lists_;
    KeptPicture kept_;
    GlSceneRenderer scene_;
    GlUiRenderer ui_;
    GlSceneTarget target_;
    int width_ = 0, height_ = 0;
    bool sceneReused_ = false;
};

}  // namespace flume::gl
