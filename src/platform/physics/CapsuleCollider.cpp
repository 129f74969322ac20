/*
 * Packs radius, full height and axis into size, before scale.
 */
#include "platform/physics/CapsuleCollider.h"

namespace flume {

detail::ShapeDesc CapsuleCollider::shapeDesc() const {
    return {detail::ShapeDesc::Kind::Capsule, center, {radius, height, float(direction)}, nullptr};
}

}  // namespace flume
