/*
 * Describes the sphere for the physics code, its radius in size.x.
 */
#include "platform/physics/SphereCollider.h"

namespace flume {

detail::ShapeDesc SphereCollider::shapeDesc() const {
    return {detail::ShapeDesc::Kind::Sphere, center, {radius, 0, 0}, nullptr};
}

}  // namespace flume
