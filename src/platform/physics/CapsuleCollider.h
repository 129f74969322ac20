#pragma once
#include "platform/physics/Collider.h"

namespace flume {

// A capsule along one axis of the object (direction 0 = x, 1 = y, 2 = z). height is the full
// length, caps included; a height below twice the radius makes it a sphere.
class CapsuleCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    detail::ShapeDesc shapeDesc() const override;
};

}  // namespace flume
