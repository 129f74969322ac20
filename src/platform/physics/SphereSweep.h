#pragma once
// A sphere moving along a straight line against one triangle, solved in closed form: the first
// moment its surface touches the triangle (the face, an edge or a corner), or that it touches it
// already where it starts. The triangle has two sides and no thickness. Sphere casts against
// triangle meshes use it in place of Bullet's per-triangle convex sweep, which gets to the same
// answer by iterating closest-point queries and costs several times as much.
#include <LinearMath/btVector3.h>

namespace flume::detail {

struct SphereSweepHit {
    float fraction = 1;  // of the motion where the sphere first touches
    btVector3 point;     // the touch, on the triangle
    btVector3 normal;    // unit, from the triangle towards the sphere's centre at the touch
};

enum class SweepOutcome { Miss, Hit, StartsTouching };

// `from`: the sphere's centre at the start; `motion`: its whole move. StartsTouching when the sphere
// at `from` is within `radius` of the triangle (wherever it moves); Hit with `hit` filled when it
// first touches at a fraction of the motion of at most `maxFraction`; else Miss.
SweepOutcome sweepSphereTriangle(const btVector3& from, const btVector3& motion, float radius, const btVector3* tri,
                                 float maxFraction, SphereSweepHit& hit);

}  // namespace flume::detail
