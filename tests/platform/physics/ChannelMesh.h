#pragma once
// A long U-shaped channel running down along +z: a half-pipe of radius `radius` whose bottom line
// sways sideways as a sine and drops at `slopeDeg`. Triangles face inwards. Shared by the physics
// tests and the physics benchmark.
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/mesh/Mesh.h"

namespace flume::test {

struct Channel {
    float length = 600;  // along z
    float radius = 3;
    float slopeDeg = 6;
    float swayAmplitude = 2;  // sideways, metres
    float swayWavelength = 150;
    int around = 16;  // segments across the half-pipe
    int along = 600;  // segments along its length

    // The bottom of the channel at distance z along it.
    Vector3 bottomAt(float z) const {
        return {swayAmplitude * std::sin(z * 2 * 3.14159265f / swayWavelength),
                -z * std::tan(slopeDeg * 3.14159265f / 180), z};
    }
    std::size_t triangles() const { return std::size_t(2 * around * along); }

    // The part of the channel between z0 and z1 (whole segments of the full channel).
    std::shared_ptr<Mesh> mesh(float z0 = 0, float z1 = -1) const {
        if (z1 < 0) z1 = length;
        auto m = std::make_shared<Mesh>();
        m->name = "channel";
        const int i0 = int(std::round(z0 / length * along)), i1 = int(std::round(z1 / length * along));
        for (int i = i0; i <= i1; ++i) {
            const float z = length * float(i) / float(along);
            const Vector3 b = bottomAt(z);
            for (int j = 0; j <= around; ++j) {
                const float phi =
                    3.14159265f * (1 + float(j) / float(around));  // left rim, bottom, right rim
                m->vertices.push_back(
                    {b.x + radius * std::cos(phi), b.y + radius + radius * std::sin(phi), z});
            }
        }
        const std::uint32_t row = std::uint32_t(around + 1);
        for (int i = 0; i < i1 - i0; ++i)
            for (int j = 0; j < around; ++j) {
                const std::uint32_t a = std::uint32_t(i) * row + std::uint32_t(j);
                const std::uint32_t n = a + row;
                // (along, across) order makes the front face the inside of the channel.
                m->indices.insert(m->indices.end(), {a, n, a + 1, n, n + 1, a + 1});
            }
        m->recalculateNormals();
        return m;
    }
};

// A flat disc (a tube seen from afar) as a convex mesh: `sides` points on each of two rims.
inline std::shared_ptr<Mesh> discMesh(float radius, float halfThickness, int sides = 16) {
    auto m = std::make_shared<Mesh>();
    m->name = "disc";
    for (int k = 0; k < sides; ++k) {
        const float a = 2 * 3.14159265f * float(k) / float(sides);
        m->vertices.push_back({radius * std::cos(a), -halfThickness, radius * std::sin(a)});
        m->vertices.push_back({radius * std::cos(a), halfThickness, radius * std::sin(a)});
    }
    return m;
}

// A flat square of triangles in the x-z plane at height y, facing up; `cells` per side.
inline std::shared_ptr<Mesh> gridMesh(float x0, float z0, float size, int cells, float y = 0) {
    auto m = std::make_shared<Mesh>();
    m->name = "grid";
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j)
            m->vertices.push_back(
                {x0 + size * float(j) / float(cells), y, z0 + size * float(i) / float(cells)});
    const std::uint32_t row = std::uint32_t(cells + 1);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const std::uint32_t a = std::uint32_t(i) * row + std::uint32_t(j), n = a + row;
            m->indices.insert(m->indices.end(), {a, n, a + 1, n, n + 1, a + 1});
        }
    return m;
}

}  // namespace flume::test
