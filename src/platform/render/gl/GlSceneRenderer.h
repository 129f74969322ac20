#pragma once
// Draws a frame's ScenePicture (DrawList.h) into the current framebuffer, as the list says: the
// opaque items lit by the sun, a sky/ground ambient and up to four point lights, fading into
// distance fog of the sky's horizon colour; the sky gradient with the sun where they left the
// screen empty; the soft shadows; the translucent items and the particles. It owns the GL side of
// drawing alone: programs, uploads, batches and GL state.
#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/ShaderMode.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlParticleRenderer.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlSolidBatch.h"

namespace flume::gl {

struct SceneStats {
    int drawCalls = 0, triangles = 0, culled = 0, particles = 0;
};

class GlSceneRenderer {
public:
    GlSceneRenderer();
    ~GlSceneRenderer();
    // Needs a current GL context. Empty on success.
    std::string init();

    // Draws `picture` over a `width` × `height` viewport of the current framebuffer (the picture's
    // own size, or the window's when it is drawn there instead). Without a camera it clears to a
    // plain colour.
    void render(const ScenePicture& picture, int width, int height);
    // What the last render() drew; after a frame that drew no scene, only what was culled.
    const SceneStats& stats() const { return stats_; }
    void clearStats(int culled) { stats_ = {0, 0, culled, 0}; }
    GlMeshCache& meshes() { return meshes_; }

private:
    void drawSky(const SceneView& v);
    void drawItems(const ScenePicture& p, const std::vector<DrawItem>& items, bool translucent);
    void drawBatch(const ScenePicture& p, GlSolidBatch& batch, const std::vector<DrawItem>& items);
    void drawShadows(const ScenePicture& p);
    // The surface program of `mode` (with the point lights when there are any), in use, with
    // this frame's view and lights given on its first use in the frame.
    GlProgram& useSurface(const ScenePicture& p, ShaderMode mode);
    static std::string buildSurface(GlProgram& program, ShaderMode mode, bool points);

    static constexpr std::size_t kModes = kShaderModes.size();
    GlProgram surfaces_[2][kModes];  // without and with point lights
    bool framed_[2][kModes] = {};    // which have this frame's view
    GlProgram sky_, shadow_;
    GlSolidBatch smallSolids_, largeSolids_;
    GlMeshCache meshes_;
    GlParticleRenderer particles_;
    unsigned emptyVao_ = 0;
    SceneStats stats_;
    // The GL state of the items drawn so far in this pass.
    bool culling_ = false, mirrored_ = false;
    int sweepCountdown_ = 0;
};

}  // namespace flume::gl
