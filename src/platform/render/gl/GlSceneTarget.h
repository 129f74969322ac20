#pragma once
// The offscreen picture the 3D scene is drawn into, then stretched over the window with linear
// filtering. Its resolution is bounded (sceneSize), so that a large window costs the scene's fill,
// which is nearly all of a frame on a software rasteriser, no more than a phone-sized one does; the
// UI is drawn after it at the window's own resolution and stays sharp. The picture outlives the
// frame, so that a scene that did not change can be shown again without being drawn.
#include <string>

#include "platform/core/Color.h"
#include "platform/render/gl/GlProgram.h"

namespace flume::gl {

class GlSceneTarget {
public:
    // The most pixels the scene is drawn with by default: a 540 × 960 phone's.
    static constexpr int kMaxPixels = 540 * 960;

    GlSceneTarget() = default;
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // Needs a current GL context. Empty on success.
    std::string init();

    // The scene's resolution for a `width` × `height` window: the window's own up to `maxPixels`,
    // else the window's aspect scaled down evenly to fit them.
    static void sceneSize(int width, int height, int maxPixels, int& sceneWidth, int& sceneHeight);

    // Makes the picture `width` × `height` (new buffers only when the size changes) and binds it
    // for drawing. False when the driver cannot make it: the caller then draws straight to the window.
    bool bind(int width, int height);
    // Whether the picture holds a frame of that size, drawn since it was last made.
    bool holds(int width, int height) const { return ready_ && width == width_ && height == height_; }
    // Marks the picture as holding a whole frame, or as holding nothing usable.
    void setReady(bool ready) { ready_ = ready; }

    // Lays a see-through colour evenly over the bound picture (a dialog's veil), blended as the
    // UI blends it.
    void veil(Color color);

    // Draws the picture over the whole of framebuffer `window`, `width` × `height` pixels, within
    // the scissor box when the scissor test is on.
    void present(unsigned window, int width, int height);

private:
    void release();

    GlProgram stretch_, veil_;
    unsigned vao_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool ready_ = false, failed_ = false, blit_ = true;
};

}  // namespace flume::gl
