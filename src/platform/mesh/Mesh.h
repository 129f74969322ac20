#pragma once
// Triangle geometry shared by renderers and mesh colliders. Meshes are immutable once built and
// shared by pointer, so a level's geometry is built once per run and reused by every load.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace flume {

struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;   // one per vertex, or empty
    std::vector<Vector2> uvs;       // one per vertex, or empty
    std::vector<std::uint32_t> indices;  // three per triangle, clockwise seen from the front

    std::size_t triangleCount() const { return indices.size() / 3; }
    void recalculateNormals();
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace flume
