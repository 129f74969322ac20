#pragma once
// The shapes of the meshes a draw list names, made the first time a mesh is drawn and kept while
// it lives. Meshes are immutable, so a shape never goes stale; a mesh that has been freed is
// dropped at the next sweep, even if its address is reused.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/MeshShape.h"

namespace flume {

class MeshShapeCache {
public:
    // Null for an empty mesh. The shape stays where it is until the mesh is swept away.
    const MeshShape* get(const MeshPtr& mesh);
    // Frees the shapes of meshes that no longer exist.
    void sweep();

private:
    std::unordered_map<const Mesh*, std::unique_ptr<MeshShape>> shapes_;
    std::uint64_t nextId_ = 1;
};

}  // namespace flume
