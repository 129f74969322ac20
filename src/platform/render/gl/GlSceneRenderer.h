#pragma once
// Draws the 3D scene of the running engine through its main camera: a sky gradient with the sun,
// then the opaque meshes (lit by the sun, a sky/ground ambient and up to four point lights, fading
// into distance fog of the sky's horizon colour), the slides' water with a sheen running along the
// track, the soft shadows of figures (BlobShadow), then everything translucent (pool surfaces, sprites,
// particles) from back to front. Meshes under an Animator are drawn in its pose (RigPose).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/gl/GlMath.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlParticleRenderer.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlSceneView.h"
#include "platform/render/gl/GlSolidBatch.h"

namespace flume {
class Camera;
class Light;
struct Material;
}  // namespace flume

namespace flume::gl {

// Two frames with the same exact print look the same. Two with the same layout show the same
// things from the same view, perhaps placed a little differently (a pose, a particle).
struct SceneFingerprint {
    std::uint64_t exact = 0, layout = 0;
    bool operator==(const SceneFingerprint&) const = default;
};

struct SceneStats {
    int drawCalls = 0, triangles = 0, culled = 0, particles = 0;
};

class GlSceneRenderer {
public:
    GlSceneRenderer();
    ~GlSceneRenderer();
    // Needs a current GL context. Empty on success.
    std::string init();

    // Gathers what a `width` × `height` frame shows (the view, the meshes in it, the shadows and
    // the particles) and returns its fingerprint, by which a picture of an earlier frame can
    // stand for it.
    SceneFingerprint prepare(int width, int height);
    // Draws what prepare() gathered into the current framebuffer. Without a live camera it clears
    // to a plain colour.
    void render();
    void draw(int width, int height) {
        prepare(width, height);
        render();
    }
    const SceneStats& stats() const { return stats_; }
    // Whether lit solids are drawn in batches (GlSolidBatch); on unless turned off, as a test
    // does to compare the two.
    void setBatching(bool on) { batching_ = on; }
    GlMeshCache& meshes() { return meshes_; }

private:
    struct DrawItem {
        const GpuMesh* mesh;
        int first, count;  // the indices drawn: the mesh's pieces in view, when they follow each other
        Mat4 model;
        const Material* material;
        Color color;
        float depth;  // distance from the camera, for sorting
        bool translucent;
    };
    struct Blob {
        Vector3 point, normal;
        float size, strength;
    };
    SceneView makeView(const Camera& camera, int width, int height) const;
    void drawSky(const SceneView& v);
    void collect(const SceneView& v);
    void collectLights();
    void collectShadows();
    void drawItems(const SceneView& v, std::vector<DrawItem>& items, bool translucent);
    // The view's and the lights' uniforms of a surface program, which it leaves in use.
    void setFrameUniforms(GlProgram& surface, const SceneView& v);
    void drawShadows(const SceneView& v);
    bool visible(Vector3 boundsMin, Vector3 boundsMax, const Mat4& model) const;
    // Adds the runs of `mesh`'s pieces that are in view.
    void addInView(const SceneView& v, const GpuMesh& mesh, const DrawItem& whole);
    SceneFingerprint fingerprint() const;

    // Builds the surface program of `mode`, with or without the point lights.
    static std::string buildSurface(GlProgram& program, int mode, bool points);

    static constexpr int kSurfaceModes = 5;               // lit, water, unlit, translucent lit, lit solid
    static constexpr int kSolidBatchMode = kSurfaceModes;  // the shader's MODE for GlSolidBatch
    GlProgram surfaces_[2][kSurfaceModes];  // without and with point lights
    bool framed_[2][kSurfaceModes] = {};     // which have this frame's view (setFrameUniforms)
    GlProgram solidBatch_;  // lit solids in world space (GlSolidBatch)
    GlProgram sky_, shadow_;
    GlSolidBatch smallSolids_, largeSolids_;
    bool batching_ = true;
    GlMeshCache meshes_;
    GlParticleRenderer particles_;
    std::unique_ptr<Mesh> quad_, disc_;
    unsigned emptyVao_ = 0;
    // The frame prepare() gathered.
    SceneView view_;
    bool hasCamera_ = false;
    int width_ = 0, height_ = 0;
    std::vector<DrawItem> opaque_, translucent_;
    std::vector<Blob> blobs_;
    std::vector<const Light*> points_;
    std::array<std::array<float, 4>, 6> frustum_{};  // planes a x + b y + c z + d >= 0 inside
    SceneStats stats_;
    int sweepCountdown_ = 0;
};

}  // namespace flume::gl
