/*
 * Describes the mesh to the physics side as convex hull or triangles.
 */
#include "platform/physics/MeshCollider.h"

namespace flume {

detail::ShapeDesc MeshCollider::shapeDesc() const {
    return {
        convex ? detail::ShapeDesc::Kind::ConvexMesh : detail::ShapeDesc::Kind::TriangleMesh, {}, {}, mesh};
}

}  // namespace flume
