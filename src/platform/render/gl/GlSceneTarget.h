#pragma once
// The offscreen picture the 3D scene is drawn into, then stretched over the window with linear
// filtering. Its resolution is bounded (DrawListBuilder::sceneSize), so that a large window costs the scene's fill,
// which is nearly all of a frame on a software rasteriser, no more than a phone-sized one does; the
// UI is drawn after it at the window's own resolution and stays sharp. The picture outlives the
// frame, so that a scene that did not change can be shown again without being drawn.
#include <string>

#include "platform/core/Color.h"
#include "platform/render/gl/GlProgram.h"

namespace flume::gl {

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // Needs a current GL context. Empty on success.
    std::string init();

    // Makes the picture `width` × `height` (new buffers only when the size changes) and binds it
    // for drawing. False when the driver cannot make it: the caller then draws straight to the window.
    bool bind(int width, int height);
    // Lays a see-through colour evenly over the bound framebuffer (a dialog's veil), within the
    // scissor box when the scissor test is on, blended as the UI blends it.
    void veil(Color color);

    // Draws the picture over the whole of framebuffer `window`, `width` × `height` pixels, within
    // the scissor box when the scissor test is on.
    void present(unsigned window, int width, int height);

private:
    void release();

    GlProgram stretch_, veil_;
    unsigned vao_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false, blit_ = true;
};

}  // namespace flume::gl
