#pragma once
// The F3 overlay: frames per second and the frame time split into update, physics and render (and
// the wait at the swap), with the draw counts of the last frame and the GL renderer in use, at the
// bottom-left corner.
#include <string>

namespace flume {

class FrameProfiler;
namespace gl {
class GlCanvas;
class GlFont;
struct SceneStats;
}  // namespace gl

class StatsOverlay {
public:
    bool visible = false;
    void draw(gl::GlCanvas& canvas, gl::GlFont& font, int width, int height, const FrameProfiler& profiler,
              const gl::SceneStats& scene, const std::string& renderer) const;
};

}  // namespace flume
