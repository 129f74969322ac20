#pragma once
// Turns a level's track data into geometry: the sampled centre line, the slide's mesh (for the
// renderer and the triangle-mesh collider), where coins, obstacles, fall zones and the finish pool
// go. Deterministic: the same data gives the same geometry bit for bit.
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/mesh/Mesh.h"
#include "content/Content.h"

namespace flume {

struct TrackSample {
    float distance;  // along the centre line from the start
    Vector3 centre;  // the floor of the channel, on its centre line
    Vector3 forward, right, up;  // up and right include the bank
    float width;
    float bank;      // degrees, positive raises the left edge
};

struct Box {
    Vector3 centre;
    Quaternion rotation;
    Vector3 size;
};

struct TrackGeometry {
    std::vector<TrackSample> samples;
    MeshPtr slide;          // floor, walls and lips, seen from inside
    Vector3 startPosition;  // on the floor near the top, facing down the track
    Quaternion startRotation;
    std::vector<Box> failZones;   // outside the outer edge of marked turns
    std::vector<Box> ground;      // fail surfaces under the slide
    Box finishTrigger;            // over the splash pool
    Box pool;                     // the pool's water volume
    std::vector<Box> poolWalls;
    std::vector<Vector3> coins;
    std::vector<float> coinAlong;  // distance along the centre line of coins[i]
    struct Obstacle {
        Vector3 position;  // its centre, resting on the floor
        ObstacleKind kind;
    };
    std::vector<Obstacle> obstacles;
    float length = 0;
    float depth = 0, lip = 0;
    float grip = 0.5f;  // the level's grip: the friction of the slide's surface

    // The sample nearest to `distance` (clamped to the track).
    const TrackSample& at(float distance) const;
    // The point at `distance` along the centre line, `offset` to the right, `height` above the floor.
    Vector3 pointAt(float distance, float offset, float height) const;
    // Distance along the track of the sample nearest to `p` (searching near `hint` when given).
    float project(Vector3 p, float hint = -1) const;
    // The slide's surface straight below `p`, near `along` metres down the track: its highest point
    // under p (no higher than p) and the surface's upward normal there; false when the slide's
    // stretch there does not lie under p. Read from the slide's own triangles, no physics query.
    bool surfaceBelow(Vector3 p, float along, Vector3& point, Vector3& normal) const;
    std::size_t slideColumns = 0;  // vertices across each ring of the slide's mesh
};

class TrackBuilder {
public:
    static constexpr float kStep = 1.0f;  // metres between centre-line samples
    static TrackGeometry build(const LevelDef& level);
    // The triangles of the slide `build` makes, worked out from the data without building it.
    static std::size_t triangleCount(const LevelDef& level);
};

}  // namespace flume
