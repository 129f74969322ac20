#pragma once
// The player's drawing: the 3D scene through the main camera (into a picture of bounded size,
// GlSceneTarget, stretched over the window), then the UI on top at the window's resolution, into
// the current GL framebuffer. Further 2D layers (the player's ad and stats overlays) draw through
// canvas() and font() before finish().
#include <string>
#include <vector>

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

    // Draws the scene and the UI for a `width` × `height` framebuffer and opens the 2D layer.
    // What cannot be seen is not drawn: under an opaque full-screen panel (a splash, a loading
    // screen) neither the scene nor the panels below it; with `covered` (the caller's 2D layer
    // will cover the whole screen, as a full-screen ad does) nothing but a cleared frame; under
    // opaque bars across the screen's width no scene; and a scene that did not change since the
    // last frame is drawn once more, into a kept picture, and then not again.
    void draw(int width, int height, bool covered = false);
    // Draws the 2D layer added since draw().
    void finish();

    GlCanvas& canvas() { return canvas_; }
    GlFont& font() { return font_; }
    GlSceneRenderer& scene() { return scene_; }
    // The most pixels the scene is drawn with (GlSceneTarget::kMaxPixels unless set); a larger
    // window gets it stretched.
    void setMaxScenePixels(int pixels) { maxScenePixels_ = pixels; }
    // Whether the last draw() showed the scene's picture of an earlier frame, nothing in the
    // scene having changed since.
    bool sceneReused() const { return sceneReused_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    // Draws the scene with `veils` laid over it; false when they could not be (the scene went
    // straight to the window) and the UI must draw them.
    bool drawScene(int width, int height, int bottom, int top, const std::vector<GlUiRenderer::Veil>& veils);

    GlFont font_;
    GlCanvas canvas_;
    GlSceneRenderer scene_;
    GlUiRenderer ui_;
    GlSceneTarget target_;
    int width_ = 0, height_ = 0;
    int maxScenePixels_ = GlSceneTarget::kMaxPixels;
    SceneFingerprint sceneKey_;   // the frame the scene's picture holds
    SceneFingerprint lastPrint_;  // the last frame's, wherever it was drawn
    bool sceneReused_ = false;
};

}  // namespace flume::gl
