#pragma once
#include "platform/physics/Collider.h"

namespace flume {

// A shape made from a mesh, in the object's space and scale.
//  - convex: the convex hull of the vertices; may move (Rigidbody), collides continuously when asked.
//  - not convex: the triangles themselves, for static or kinematic geometry such as a track. Sliding
//    over the edges between triangles is smooth (internal edges do not catch). A dynamic Rigidbody
//    cannot use one: it logs an error and the collider stays out of the world.
// Triangles collide from both sides; the smoothing over internal edges works on their front side
// (clockwise seen from the front, as Mesh has it), so a track's triangles should face the rider.
class MeshCollider final : public Collider {
public:
    MeshPtr mesh;
    bool convex = false;

    detail::ShapeDesc shapeDesc() const override;
};

}  // namespace flume
