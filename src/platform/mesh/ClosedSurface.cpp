#include "platform/mesh/ClosedSurface.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace flume {

namespace {

// Corners closer than this (a tenth of a millimetre) are one corner. A corner that rounds to two
// cells leaves its edges unmatched: the mesh is then taken as open, which is always safe.
constexpr float kWeld = 1e-4f;

struct CellHash {
    std::size_t operator()(const std::array<std::int64_t, 3>& c) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::int64_t v : c) h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

// Each vertex's corner: vertices at the same place share one number.
std::vector<std::uint32_t> corners(const Mesh& mesh) {
    std::unordered_map<std::array<std::int64_t, 3>, std::uint32_t, CellHash> ids;
    std::vector<std::uint32_t> corner(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        std::array<std::int64_t, 3> cell{std::llround(p.x / kWeld), std::llround(p.y / kWeld), std::llround(p.z / kWeld)};
        corner[i] = ids.emplace(cell, static_cast<std::uint32_t>(ids.size())).first->second;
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
    // How often each directed edge (from, to) is run along.
    std::unordered_map<std::uint64_t, int> edges;
    auto key = [](std::uint32_t from, std::uint32_t to) { return (std::uint64_t(from) << 32) | to; };
    double volume = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const std::uint32_t a = corner[mesh.indices[t]], b = corner[mesh.indices[t + 1]], c = corner[mesh.indices[t + 2]];
        // A sliver with two corners in one place (a sphere's pole) covers nothing.
        if (a == b || b == c || c == a) continue;
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
            if (++edges[key(from, to)] > 1) return false;
        const Vector3& p = mesh.vertices[mesh.indices[t]];
        const Vector3& q = mesh.vertices[mesh.indices[t + 1]];
        const Vector3& r = mesh.vertices[mesh.indices[t + 2]];
        volume += Vector3::dot(p, Vector3::cross(q, r));
    }
    if (edges.empty()) return false;
    for (const auto& [edge, count] : edges) {
        auto back = edges.find(key(static_cast<std::uint32_t>(edge & 0xffffffffu), static_cast<std::uint32_t>(edge >> 32)));
        if (back == edges.end() || back->second != 1) return false;
    }
    return volume > 0;
}

}  // namespace flume
