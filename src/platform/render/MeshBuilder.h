#pragma once
// Procedural meshes: primitives for props and effects, and the swept profile the track builder turns
// a slide's centre line into. Every mesh has unit normals, uvs and clockwise triangles seen from the
// side the normals point to. Sizes are full extents, centred on the origin unless stated.
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/mesh/Mesh.h"

namespace flume {

// A point of a sweep path: where the profile sits, which way is up there, and an extra roll about
// the path in degrees (banking; positive rolls the profile's right side down).
struct SweepPoint {
    Vector3 position;
    Vector3 up = Vector3::up();
    float bank = 0;
};

struct SweepOptions {
    bool closedProfile = false;  // join the profile's last point to its first (a tube)
    float uvMetresPerV = 1;      // v grows by 1 per this much path length
};

class MeshBuilder {
public:
    static Mesh box(Vector3 size = Vector3::one());
    static Mesh plane(float width = 10, float depth = 10, int segmentsX = 1,
                      int segmentsZ = 1);  // in xz, facing up
    static Mesh sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static Mesh cylinder(float radius = 0.5f, float height = 2, int segments = 24);  // along y, capped
    static Mesh capsule(float radius = 0.5f, float height = 2, int segments = 24,
                        int rings = 8);  // along y, total height
    static Mesh torus(float radius = 1, float tubeRadius = 0.25f, int segments = 32,
                      int tubeSegments = 12);  // in xz

    // Sweeps the 2D `profile` (x to the right of the path, y up from it) along `path`: one ring of
    // vertices per path point, facing along the path (the tangent between neighbours). Normals point
    // to the left of the profile's direction of travel: a U traced from its left rim down and up to
    // its right rim faces into the trough. u runs 0..1 along the profile, v along the path. Fewer than
    // two path points or profile points give an empty mesh.
    static Mesh sweep(const std::vector<Vector2>& profile, const std::vector<SweepPoint>& path,
                      const SweepOptions& options = {});
};

}  // namespace flume
