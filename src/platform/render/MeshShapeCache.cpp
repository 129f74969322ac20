/*
 * Finds shapes by mesh address, confirming each hit through the stored weak owner, and sweeps out
 * entries whose owner has expired.
 */
#include "platform/render/MeshShapeCache.h"

namespace flume {

const MeshShape* MeshShapeCache::get(const MeshPtr& mesh) {
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return nullptr;
    auto it = shapes_.find(mesh.get());
    if (it != shapes_.end()) {
        if (it->second->owner.lock() == mesh) return it->second.get();
        shapes_.erase(it);  // an old mesh at a reused address
    }
    auto& slot = shapes_[mesh.get()];
    // Each shape has its own heap allocation, so returned pointers survive the map's rehashing.
    slot = std::make_unique<MeshShape>(MeshShape::of(mesh, nextId_++));
    return slot.get();
}

void MeshShapeCache::sweep() {
    for (auto it = shapes_.begin(); it != shapes_.end();) {
        if (it->second->owner.expired())
            it = shapes_.erase(it);
        else
            ++it;
    }
}

}  // namespace flume
