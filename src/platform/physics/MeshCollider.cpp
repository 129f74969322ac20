#include "platform/physics/MeshCollider.h"

namespace flume {

detail::ShapeSpec MeshCollider::shapeSpec() const {
    return {
        convex ? detail::ShapeSpec::Kind::ConvexMesh : detail::ShapeSpec::Kind::TriangleMesh, {}, {}, mesh};
}

}  // namespace flume
