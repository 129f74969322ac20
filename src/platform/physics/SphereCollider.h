#pragma once
#include "platform/physics/Collider.h"

namespace flume {

// A sphere in the object's space; the largest axis of the object's scale scales the radius.
class SphereCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    detail::ShapeDesc shapeDesc() const override;
};

}  // namespace flume
