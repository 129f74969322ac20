#include "platform/mesh/ClosedSurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace flume {

namespace {

// Corners closer than this (a tenth of a millimetre) are one corner. A corner that rounds to two
// cells leaves its edges unmatched: the mesh is then taken as open, which is always safe.
constexpr float kWeld = 1e-4f;

// Each vertex's corner: vertices at the same place share one number.
std::vector<std::uint32_t> corners(const Mesh& mesh) {
    const std::size_t n = mesh.vertices.size();
    std::vector<std::array<std::int64_t, 3>> cells(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh.vertices[i];
        cells[i] = {std::llround(p.x / kWeld), std::llround(p.y / kWeld), std::llround(p.z / kWeld)};
    }
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return cells[a] < cells[b]; });
    std::vector<std::uint32_t> corner(n);
    std::uint32_t id = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && cells[order[k]] != cells[order[k - 1]]) ++id;
        corner[order[k]] = id;
    }
    return corner;
}

}  // namespace

bool isClosedOutward(const Mesh& mesh) {
    if (mesh.indices.size() < 12 || mesh.indices.size() % 3 != 0) return false;
    for (std::uint32_t i : mesh.indices)
        if (i >= mesh.vertices.size()) return false;
    for (const Vector3& p : mesh.vertices)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    const std::vector<std::uint32_t> corner = corners(mesh);
    // Every directed edge (from, to) the triangles run along, and the same edges run backwards.
    std::vector<std::uint64_t> edges, reversed;
    edges.reserve(mesh.indices.size());
    reversed.reserve(mesh.indices.size());
    double volume = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const std::uint32_t a = corner[mesh.indices[t]], b = corner[mesh.indices[t + 1]], c = corner[mesh.indices[t + 2]];
        // A sliver with two corners in one place (a sphere's pole) covers nothing.
        if (a == b || b == c || c == a) continue;
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
            edges.push_back((std::uint64_t(from) << 32) | to);
            reversed.push_back((std::uint64_t(to) << 32) | from);
        }
        const Vector3& p = mesh.vertices[mesh.indices[t]];
        const Vector3& q = mesh.vertices[mesh.indices[t + 1]];
        const Vector3& r = mesh.vertices[mesh.indices[t + 2]];
        volume += Vector3::dot(p, Vector3::cross(q, r));
    }
    if (edges.empty()) return false;
    // Closed: no edge is run along twice the same way, and each is run along once the other way.
    std::sort(edges.begin(), edges.end());
    if (std::adjacent_find(edges.begin(), edges.end()) != edges.end()) return false;
    std::sort(reversed.begin(), reversed.end());
    return edges == reversed && volume > 0;
}

}  // namespace flume
