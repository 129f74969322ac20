#pragma once
// Makes each frame's draw list from the running engine: the UI's drawing order and what it hides
// of the scene, then the scene through its main camera. It decides everything a backend draws:
// the view, which meshes and pieces are in view, their placements (figures in their Animator's
// pose, RigPose), shading modes, drawing order and batches, the point lights, the shadows, the
// particles' billboards and the veils.
#include <array>
#include <memory>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/MeshShapeCache.h"

namespace flume {

class Camera;

class DrawListBuilder {
public:
    // The most pixels the scene is drawn with by default: a 540 × 960 phone's.
    static constexpr int kMaxScenePixels = 540 * 960;
    // A solid placed in the world within this radius is small: it joins the batch drawn first.
    static constexpr float kSmallSolidRadius = 3.0f;  // metres

    DrawListBuilder();

    // This frame's list for a `width` × `height` window. With `covered` (the caller's own layer
    // covers the whole screen, as a full-screen ad does) nothing of the scene or the UI is drawn.
    // The list stays valid until the next build.
    const DrawList& build(int width, int height, bool covered = false);

    // The scene's resolution for a `width` × `height` window: the window's own up to `maxPixels`,
    // else the window's aspect scaled down evenly to fit them.
    static void sceneSize(int width, int height, int maxPixels, int& sceneWidth, int& sceneHeight);
    void setMaxScenePixels(int pixels) { maxScenePixels_ = pixels; }
    // Whether lit solids are drawn in batches; on unless turned off, as a test does to compare.
    void setBatching(bool on) { batching_ = on; }

private:
    struct Candidate {  // an item while the list is sorted
        DrawItem item;
        float depth;  // the distance from the camera
        bool water;
    };
    void buildPicture(ScenePicture& picture);
    SceneView makeView(const Camera& camera, int width, int height) const;
    void collect(ScenePicture& picture);
    void collectLights(ScenePicture& picture) const;
    void collectShadows(ScenePicture& picture) const;
    void collectParticles(ScenePicture& picture) const;
    void sortAndBatch(ScenePicture& picture);
    bool visible(Vector3 boundsMin, Vector3 boundsMax, const Mat4& model) const;
    // Adds the runs of the item's mesh pieces that are in view.
    void addInView(const Candidate& whole, bool translucent);

    MeshShapeCache shapes_;
    std::shared_ptr<const Mesh> quad_;
    DrawList list_;
    std::vector<Candidate> opaque_, translucent_;
    std::array<std::array<float, 4>, 6> frustum_{};  // planes a x + b y + c z + d >= 0 inside
    int maxScenePixels_ = kMaxScenePixels;
    bool batching_ = true;
    int sweepCountdown_ = 0;
};

}  // namespace flume
