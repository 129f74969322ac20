#pragma once
// Everything one frame draws, as a plain value with no GL in it: made by DrawListBuilder from the
// scene and the UI, executed by a backend, which decides nothing of what is drawn. The scene's part
// (ScenePicture) is drawn into a picture of bounded size and stretched over the window; two frames
// whose pictures have the same key look the same, so a kept picture can stand for a later frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshShape.h"
#include "platform/render/SceneView.h"
#include "platform/render/ShaderMode.h"
#include "platform/render/UiCover.h"
#include "platform/ui/UiSystem.h"

namespace flume {

// One draw of a run of a mesh's indices.
struct DrawItem {
    const MeshShape* mesh = nullptr;
    int first = 0, count = 0;  // the indices drawn: the mesh's pieces in view, when they follow each other
    ShaderMode mode = ShaderMode::Lit;
    bool frontsOnly = false;  // the back faces are not drawn (an opaque solid's skin)
    Color color, emission;
    Mat4 model;  // the mesh's placement in the world; a mirroring one turns the fronts' winding round
};

// A point light, at most four a frame, its colour times its intensity.
struct PointLight {
    Vector3 position;
    Color color;
    float range = 0;
};

// A figure's soft round shadow: the unit quad placed on the ground under it.
struct ShadowDraw {
    Mat4 model;
    float strength = 0;
};

// A corner of a particle's camera-facing billboard (six to a particle): where it is, which corner
// of the round sprite (-1 to 1 each way), its colour.
struct ParticleVertex {
    float x, y, z, cx, cy, r, g, b, a;
};

// Two pictures with the same exact key look the same. Two with the same layout show the same
// things from the same view, perhaps placed a little differently (a pose, a particle).
struct PictureKey {
    std::uint64_t exact = 0, layout = 0;
    bool operator==(const PictureKey&) const = default;
};

// The scene as one frame draws it, in drawing order: the opaque items (small solids in one batch,
// the rest one by one, large solids in one batch), the sky over what they left empty, the shadows,
// the translucent items and the particles, then the veils over all of it.
struct ScenePicture {
    int width = 0, height = 0;  // the picture's pixels
    Rows rows;                  // the rows drawn: the others lie under the UI's opaque bars
    std::vector<Veil> veils;    // laid over the picture
    bool hasCamera = false;     // without a live camera the picture is a plain colour
    SceneView view;
    std::vector<PointLight> points;
    // Lit solids drawn in two batches (ShaderMode::SolidBatch), put into world space on the CPU:
    // the small ones first and all at once (they are mostly near: the rider, the coins ahead), the
    // large ones (slabs of ground, walls) after the other opaque items, where what the slide covers
    // of them fails the depth test unshaded.
    std::vector<DrawItem> smallSolids;
    // Nearest first, so that what lies behind fails the depth test before it is shaded; the slides'
    // water before everything else (their shells and the ground lie under it).
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> largeSolids;
    const MeshShape* shadowQuad = nullptr;
    std::vector<ShadowDraw> shadows;
    std::vector<DrawItem> translucent;  // farthest first
    std::vector<ParticleVertex> particles;

    // The key of everything above, field by field: a field added to any of these types fails to
    // compile until its hash says whether it is part of the layout or only of the exact key.
    PictureKey key() const;
};

struct DrawList {
    int width = 0, height = 0;    // the window's pixels
    std::vector<UiDrawItem> ui;   // the UI in drawing order, at the window's resolution
    std::size_t uiFrom = 0;       // the first UI item drawn: one that covers the screen hides those before it
    // Whether the scene shows at all: not under a covering item, nor when the caller's own layer
    // covers the screen, nor when the UI's bars leave no row open. Otherwise the window is cleared.
    bool sceneShown = false;
    Rows rows;                    // the window's rows the scene shows in
    ScenePicture picture;
    PictureKey key;               // picture.key()
    bool timeStands = false;      // the time scale is 0 (a paused race)
    int culled = 0;               // meshes and pieces left out as out of view
};

}  // namespace flume
