#include "platform/mesh/Mesh.h"

#include <algorithm>
#include <limits>

namespace flume {

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        // Clockwise winding with y up and z forward: (b - a) x (c - a) points out of the front.
        Vector3 n = Vector3::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    for (auto& n : normals) n = n.normalized();
}

Vector3 Mesh::boundsMin() const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vector3 m{inf, inf, inf};
    for (auto& v : vertices) m = Vector3::min(m, v);
    return vertices.empty() ? Vector3::zero() : m;
}

Vector3 Mesh::boundsMax() const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vector3 m{-inf, -inf, -inf};
    for (auto& v : vertices) m = Vector3::max(m, v);
    return vertices.empty() ? Vector3::zero() : m;
}

}  // namespace flume
