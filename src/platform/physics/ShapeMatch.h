#pragma once
// Whether a collider's fields still give a shape description, without building a new one. The
// physics sync asks it of colliders in every step, so the collider classes compare their fields in
// place (a mesh by its pointer, with no copy of it). Each kind of description but the
// controller's only ever comes from one collider class (shapeDesc() of those final classes), so
// its kind tells the class.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace flume::detail {

inline bool sameShape(const Collider& c, const ShapeDesc& d) {
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            const auto& box = static_cast<const BoxCollider&>(c);
            return box.center == d.center && box.size == d.size;
        }
        case ShapeDesc::Kind::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(c);
            return sphere.center == d.center && d.size == Vector3{sphere.radius, 0, 0};
        }
        case ShapeDesc::Kind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            return capsule.center == d.center &&
                   d.size == Vector3{capsule.radius, capsule.height, float(capsule.direction)};
        }
        case ShapeDesc::Kind::ConvexMesh:
        case ShapeDesc::Kind::TriangleMesh: {
            const auto& mesh = static_cast<const MeshCollider&>(c);
            const auto kind = mesh.convex ? ShapeDesc::Kind::ConvexMesh : ShapeDesc::Kind::TriangleMesh;
            return kind == d.kind && mesh.mesh == d.mesh && d.center == Vector3{} && d.size == Vector3{};
        }
        default:
            return c.shapeDesc() == d;
    }
}

}  // namespace flume::detail
