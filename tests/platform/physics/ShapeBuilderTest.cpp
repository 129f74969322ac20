// Mesh shapes are built once per mesh and scale and shared, for as long as that very mesh lives.
#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/ShapeBuilder.h"

namespace flume::detail {
namespace {

MeshPtr box(float half) {
    auto m = std::make_shared<Mesh>();
    m->name = "box";
    for (int i = 0; i < 8; ++i)
        m->vertices.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    m->indices = {0, 1, 2, 1, 3, 2};  // a face is enough for the triangle mesh kind
    return m;
}

float aabbHalf(const BuiltShape& b) {
    btVector3 lo, hi;
    b.shape->getAabb(btTransform::getIdentity(), lo, hi);
    return float(hi.x() - lo.x()) * 0.5f;
}

TEST(ShapeBuilder, MeshShapesAreSharedPerMeshAndScaleWhileTheMeshLives) {
    for (auto kind : {ShapeDesc::Kind::ConvexMesh, ShapeDesc::Kind::TriangleMesh}) {
        SCOPED_TRACE(kind == ShapeDesc::Kind::ConvexMesh ? "convex" : "triangles");
        ShapeBuilder shapes;
        ShapeDesc d;
        d.kind = kind;
        d.mesh = box(1);
        const BuiltShape a = shapes.build(d, {1, 1, 1}, "a");
        const BuiltShape again = shapes.build(d, {1, 1, 1}, "again");
        const BuiltShape bigger = shapes.build(d, {2, 2, 2}, "bigger");
        ASSERT_TRUE(a.shape && again.shape && bigger.shape);
        EXPECT_EQ(a.shape.get(), again.shape.get());
        EXPECT_NE(a.shape.get(), bigger.shape.get());
        EXPECT_GT(aabbHalf(bigger), aabbHalf(a) * 1.5f);
        // Another mesh, even at the freed one's address, gets a shape of its own.
        const float before = aabbHalf(a);
        for (int k = 0; k < 4; ++k) {
            d.mesh = box(3);
            const BuiltShape other = shapes.build(d, {1, 1, 1}, "other");
            EXPECT_GT(aabbHalf(other), before * 2);
        }
    }
}

}  // namespace
}  // namespace flume::detail
