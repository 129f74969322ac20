#pragma once
// Draws the 3D scene of the running engine through its main camera: a sky gradient with the sun,
// then the opaque meshes (lit by the sun, a sky/ground ambient and up to four point lights, fading
// into distance fog of the sky's horizon colour), the slides' water with a sheen running along the
// track, the soft shadows of figures (BlobShadow), then everything translucent (pool surfaces, sprites,
// particles) from back to front. Meshes under an Animator are drawn in its pose (RigPose).
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/gl/GlMath.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlParticleRenderer.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlSceneView.h"

namespace flume {
class Camera;
struct Material;
}  // namespace flume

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

    // Draws into the current framebuffer, `width` × `height` pixels. Without a live camera it
    // clears to a plain colour.
    void draw(int width, int height);
    const SceneStats& stats() const { return stats_; }
    GlMeshCache& meshes() { return meshes_; }

private:
    struct DrawItem {
        const GpuMesh* mesh;
        Mat4 model;
        const Material* material;
        Color color;
        float depth;  // distance from the camera, for sorting
        bool translucent;
    };
    SceneView makeView(const Camera& camera, int width, int height) const;
    void drawSky(const SceneView& v);
    void collect(const SceneView& v);
    void drawItems(const SceneView& v, std::vector<DrawItem>& items, bool translucent);
    void drawShadows(const SceneView& v);
    bool visible(const SceneView& v, const GpuMesh& mesh, const Mat4& model) const;

    static constexpr int kSurfaceModes = 4;  // lit, water, unlit, translucent lit
    GlProgram surfaces_[kSurfaceModes], sky_, shadow_;
    GlMeshCache meshes_;
    GlParticleRenderer particles_;
    std::unique_ptr<Mesh> quad_, disc_;
    unsigned emptyVao_ = 0;
    std::vector<DrawItem> opaque_, translucent_;
    std::array<std::array<float, 4>, 6> frustum_{};  // planes a x + b y + c z + d >= 0 inside
    SceneStats stats_;
    int sweepCountdown_ = 0;
};

}  // namespace flume::gl
