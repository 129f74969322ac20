#include "platform/physics/SphereCollider.h"

namespace flume {

detail::ShapeSpec SphereCollider::shapeSpec() const {
    return {detail::ShapeSpec::Kind::Sphere, center, {radius, 0, 0}, nullptr};
}

}  // namespace flume
