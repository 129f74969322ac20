#pragma once
#include "platform/physics/Collider.h"

namespace flume {

// An axis-aligned box in the object's space, scaled by the object's scale.
class BoxCollider final : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    detail::ShapeDesc shapeDesc() const override;
};

}  // namespace flume
