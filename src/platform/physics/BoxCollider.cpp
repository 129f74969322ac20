#include "platform/physics/BoxCollider.h"

namespace flume {

detail::ShapeSpec BoxCollider::shapeSpec() const {
    return {detail::ShapeSpec::Kind::Box, center, size, nullptr};
}

}  // namespace flume
