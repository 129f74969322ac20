/*
 * Describes the box by centre and full size, before scale.
 */
#include "platform/physics/BoxCollider.h"

namespace flume {

detail::ShapeDesc BoxCollider::shapeDesc() const {
    return {detail::ShapeDesc::Kind::Box, center, size, nullptr};
}

}  // namespace flume
