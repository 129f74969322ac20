#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/MeshBuilder.h"

namespace flume {
namespace {

// Every builder's contract: one normal and uv per vertex, unit normals, indices in range, and
// triangles wound clockwise seen from the side their normals face.
void expectWellFormed(const Mesh& m, const std::string& what) {
    ASSERT_EQ(m.normals.size(), m.vertices.size()) << what;
    ASSERT_EQ(m.uvs.size(), m.vertices.size()) << what;
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    for (auto& n : m.normals) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f) << what;
    for (auto i : m.indices) ASSERT_LT(i, m.vertices.size()) << what;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        Vector3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]],
                c = m.vertices[m.indices[t + 2]];
        Vector3 face = Vector3::cross(b - a, c - a);
        Vector3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        ASSERT_GT(Vector3::dot(face, n), 0) << what << " triangle " << t / 3;
    }
}

TEST(MeshBuilder, PrimitivesHaveTheirCountsBoundsAndOutwardFaces) {
    const struct {
        std::string name;
        Mesh mesh;
        std::size_t vertices, triangles;
        Vector3 extent;  // boundsMax - boundsMin
    } table[] = {
        {"box", MeshBuilder::box({2, 1, 3}), 24, 12, {2, 1, 3}},
        {"plane", MeshBuilder::plane(4, 6, 2, 3), 12, 12, {4, 0, 6}},
        {"sphere", MeshBuilder::sphere(1, 8, 4), 45, 48, {2, 2, 2}},
        {"cylinder", MeshBuilder::cylinder(0.5f, 3, 8), 38, 32, {1, 3, 1}},
        {"capsule", MeshBuilder::capsule(0.5f, 3, 8, 2), 54, 64, {1, 3, 1}},
        {"torus", MeshBuilder::torus(2, 0.5f, 8, 4), 45, 64, {5, 1, 5}},
    };
    for (auto& row : table) {
        expectWellFormed(row.mesh, row.name);
        EXPECT_EQ(row.mesh.vertices.size(), row.vertices) << row.name;
        EXPECT_EQ(row.mesh.triangleCount(), row.triangles) << row.name;
        Vector3 extent = row.mesh.boundsMax() - row.mesh.boundsMin();
        EXPECT_NEAR(Vector3::distance(extent, row.extent), 0, 1e-4f) << row.name;
        // Closed solids face away from their centre.
        if (row.name != "plane" && row.name != "torus") {
            for (std::size_t i = 0; i < row.mesh.vertices.size(); ++i)
                EXPECT_GE(Vector3::dot(row.mesh.normals[i], row.mesh.vertices[i]), 0) << row.name;
        }
    }
}

// A U-shaped trough: left rim, bottom, right rim.
const std::vector<Vector2> kTrough = {{-1, 1}, {-0.7f, 0.3f}, {0, 0}, {0.7f, 0.3f}, {1, 1}};

TEST(MeshBuilder, SweepAlongAStraightPathFacesIntoTheTrough) {
    std::vector<SweepPoint> path;
    for (int i = 0; i <= 4; ++i) path.push_back({{0, 0, float(i) * 2.5f}});
    Mesh m = MeshBuilder::sweep(kTrough, path, {false, 5});
    expectWellFormed(m, "trough");
    EXPECT_EQ(m.vertices.size(), 25u);
    EXPECT_EQ(m.triangleCount(), 4u * 4u * 2u);
    EXPECT_NEAR(Vector3::distance(m.normals[2], Vector3::up()), 0, 1e-5f);  // the bottom of the first ring
    EXPECT_GT(m.normals[0].x, 0);                                           // the left rim leans in
    EXPECT_LT(m.normals[4].x, 0);
    EXPECT_FLOAT_EQ(m.uvs[0].x, 0);
    EXPECT_FLOAT_EQ(m.uvs[4].x, 1);
    EXPECT_FLOAT_EQ(m.uvs[24].y, 2);  // 10 units of path at 5 per v
    EXPECT_EQ(MeshBuilder::sweep(kTrough, {path[0]}).vertices.size(), 0u);
}

TEST(MeshBuilder, SweepAlongABankedCurveKeepsEachRingAcrossThePath) {
    // A quarter circle of radius 20 turning right, banked into the turn.
    std::vector<SweepPoint> path;
    const int n = 16;
    for (int i = 0; i <= n; ++i) {
        float a = Mathf::PI * 0.5f * i / n;
        path.push_back({{20 - 20 * std::cos(a), 0, 20 * std::sin(a)}, Vector3::up(), 30});
    }
    Mesh m = MeshBuilder::sweep(kTrough, path);
    expectWellFormed(m, "curve");
    const std::size_t ring = kTrough.size();
    for (int i = 1; i < n; ++i) {
        Vector3 tangent = (path[i + 1].position - path[i - 1].position).normalized();
        for (std::size_t k = 0; k < ring; ++k) {
            Vector3 offset = m.vertices[i * ring + k] - path[i].position;
            EXPECT_NEAR(Vector3::dot(offset, tangent), 0, 1e-4f) << i << "/" << k;
            EXPECT_NEAR(offset.magnitude(), Vector2{kTrough[k]}.magnitude(), 1e-4f);
        }
        // Banked 30 degrees: the right rim sits lower than the left.
        EXPECT_LT(m.vertices[i * ring + 4].y, m.vertices[i * ring].y);
        EXPECT_NEAR(Vector3::angle(m.normals[i * ring + 2], Vector3::up()), 30, 0.1f);
    }
}

TEST(MeshBuilder, ClosedProfileMakesATube) {
    std::vector<Vector2> circle;
    for (int k = 0; k < 8; ++k)
        circle.push_back({std::cos(-2 * Mathf::PI * k / 8), std::sin(-2 * Mathf::PI * k / 8)});
    Mesh m = MeshBuilder::sweep(circle, {{{0, 0, 0}}, {{0, 0, 4}}}, {true, 1});
    expectWellFormed(m, "tube");
    EXPECT_EQ(m.vertices.size(), 18u);  // the seam vertex repeats for the uvs
    EXPECT_EQ(m.triangleCount(), 16u);
    // Traced clockwise, the profile faces outwards.
    for (std::size_t i = 0; i < m.vertices.size(); ++i)
        EXPECT_NEAR(Vector3::dot(m.normals[i], Vector3{m.vertices[i].x, m.vertices[i].y, 0}), 1, 1e-3f);
}

}  // namespace
}  // namespace flume
