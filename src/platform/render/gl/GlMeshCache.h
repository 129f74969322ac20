#pragma once
// Meshes on the GPU: each engine mesh is uploaded the first time it is drawn (positions, normals,
// uvs; normals computed when the mesh has none) and kept while the mesh lives. Meshes are
// immutable, so an upload never goes stale; a mesh that has been freed is dropped at the next
// sweep, even if its address is reused. A large mesh (a whole slide, a park's scenery) is kept as
// pieces of consecutive triangles, each with its own bounds, so that the renderer draws only the
// pieces in view: a software rasteriser pays for every triangle sent, seen or not.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/mesh/Mesh.h"

namespace flume::gl {

// A run of a mesh's triangles: indices [first, first + count) and the bounds of their corners.
struct MeshPiece {
    int first = 0, count = 0;
    Vector3 boundsMin, boundsMax;
};

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    Vector3 boundsMin, boundsMax;
    std::vector<MeshPiece> pieces;  // in index order, covering all; one for a small mesh
    bool closed = false;            // the skin of a solid, fronts outside (isClosedOutward)
    // A closed mesh of one piece keeps its corners and triangles here as well: the renderer puts
    // such small solids into world space itself and draws many of them at once (GlSolidBatch).
    std::vector<Vector3> keptPositions, keptNormals;
    std::vector<std::uint32_t> keptIndices;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null for an empty mesh.
    const GpuMesh* get(const MeshPtr& mesh);
    // A mesh the renderer owns (its own quads, spheres and discs), uploaded once.
    const GpuMesh* own(const Mesh& mesh);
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

    std::unordered_map<const Mesh*, Entry> entries_;
    std::unordered_map<const Mesh*, GpuMesh> owned_;
};

}  // namespace flume::gl
