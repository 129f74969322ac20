#pragma once
// Meshes on the GPU: each mesh a draw list names is uploaded the first time it is drawn
// (positions, normals, uvs; normals computed when the mesh has none) and kept while the mesh
// lives; an upload is known by its shape's number, which a new mesh never shares with a freed one.
// Meshes are immutable, so an upload never goes stale; the upload of a freed mesh is dropped at
// the next sweep.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/MeshShape.h"

namespace flume::gl {

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The upload of the shape's mesh, made now if need be; null when the mesh is gone.
    const GpuMesh* get(const MeshShape& shape);
    // Frees the uploads of meshes that no longer exist.
    void sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GpuMesh gpu;
    };
    static GpuMesh upload(const Mesh& mesh);
    static void release(GpuMesh& gpu);

    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace flume::gl
