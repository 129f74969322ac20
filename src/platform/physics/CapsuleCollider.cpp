#include "platform/physics/CapsuleCollider.h"

namespace flume {

detail::ShapeSpec CapsuleCollider::shapeSpec() const {
    return {detail::ShapeSpec::Kind::Capsule, center, {radius, height, float(direction)}, nullptr};
}

}  // namespace flume
