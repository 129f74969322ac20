#pragma once
// Whether a collider's fields still give a shape description, without building a new one. The
// physics sync asks it of every collider in every step, so boxes and spheres, the common shapes,
// compare their fields in place. A description of kind Box or Sphere only ever comes from a box
// or sphere collider (shapeDesc() of those final classes), so its kind tells the class.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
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
        default:
            return c.shapeDesc() == d;
    }
}

}  // namespace flume::detail
