/*
 * Builds solids with MeshBuilder, spoils some of them through small helpers, and checks what
 * isClosedOutward says of each. The helpers take their mesh by value, so the one box they start
 * from stays intact for every row. A last test covers an index that points past the vertices.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/mesh/ClosedSurface.h"
#include "platform/render/MeshBuilder.h"

namespace flume {
namespace {

// `b` appended to `a`, moved by `offset`.
Mesh merged(Mesh a, const Mesh& b, Vector3 offset) {
    // Taken before the loop grows the vertices: with n of them in `a`, index 0 of `b` becomes n.
    const auto base = static_cast<std::uint32_t>(a.vertices.size());
    for (std::size_t i = 0; i < b.vertices.size(); ++i) {
        a.vertices.push_back(b.vertices[i] + offset);
        a.normals.push_back(b.normals[i]);
        a.uvs.push_back(b.uvs[i]);
    }
    for (std::uint32_t i : b.indices) a.indices.push_back(base + i);
    return a;
}

Mesh insideOut(Mesh m) {
    // Turns the winding only, (0, 1, 2) becoming (0, 2, 1); the stored normals still point
    // outward.
    for (std::size_t t = 0; t < m.indices.size(); t += 3) std::swap(m.indices[t + 1], m.indices[t + 2]);
    return m;
}

Mesh withoutLastTriangle(Mesh m) {
    // Needs at least one triangle, since the unsigned subtraction would wrap on an empty mesh.
    m.indices.resize(m.indices.size() - 3);
    return m;
}

TEST(ClosedSurface, SolidsAreClosedAndOpenOrInvertedSkinsAreNot) {
    const Mesh box = MeshBuilder::box({2, 1, 3});
    // The box is 2 wide, so an offset of 5 leaves a gap of 3, while a zero offset makes all
    // corners coincide.
    const struct {
        std::string name;
        Mesh mesh;
        bool closed;
    } table[] = {
        // Seams and per-face corners are welded by position; a sphere's pole slivers are ignored.
        {"box", box, true},
        {"sphere", MeshBuilder::sphere(0.5f, 8, 6), true},
        {"cylinder", MeshBuilder::cylinder(0.5f, 1, 12), true},
        {"capsule", MeshBuilder::capsule(0.5f, 3, 8, 2), true},
        {"torus", MeshBuilder::torus(2, 0.5f, 8, 4), true},
        {"tiny box", MeshBuilder::box({0.01f, 0.01f, 0.01f}), true},
        {"two boxes apart", merged(box, box, {5, 0, 0}), true},
        {"plane", MeshBuilder::plane(4, 6, 2, 3), false},
        {"box missing a triangle", withoutLastTriangle(box), false},
        {"box inside out", insideOut(box), false},
        {"two boxes in one place", merged(box, box, {0, 0, 0}), false},
        {"box and a plane", merged(box, MeshBuilder::plane(4, 4), {0, 3, 0}), false},
        {"empty", Mesh{}, false},
    };
    for (const auto& row : table) EXPECT_EQ(isClosedOutward(row.mesh), row.closed) << row.name;
}

TEST(ClosedSurface, BadIndicesAreOpen) {
    Mesh box = MeshBuilder::box();
    // One past the last valid index.
    box.indices.back() = static_cast<std::uint32_t>(box.vertices.size());
    EXPECT_FALSE(isClosedOutward(box));
}

}  // namespace
}  // namespace flume
