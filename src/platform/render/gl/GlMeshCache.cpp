/*
 * Uploads meshes to GL buffers on first use and hands out pointers to the stored records. Shared
 * meshes are looked up by address and watched through a weak pointer, so the cache does not keep
 * them alive; sweep() frees the uploads of those that have died. Meshes passed to own() sit in a
 * separate map that sweep() leaves alone. Uploading and freeing, the destructor's included, need
 * the GL context to be current.
 */
#include "platform/render/gl/GlMeshCache.h"

#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/mesh/ClosedSurface.h"
#include "platform/render/gl/GlVertexLayout.h"

namespace flume::gl {

namespace {

// Meshes of up to this many triangles are one piece; larger ones are cut into runs this long. A
// slide is built along its length, so a run is a stretch of it some tens of metres long.
constexpr int kTrianglesPerPiece = 192;

// A mesh's triangles, in the order they come, in runs of `trianglesPerPiece`.
std::vector<MeshPiece> splitIntoPieces(const Mesh& mesh, int trianglesPerPiece) {
    std::vector<MeshPiece> pieces;
    // Rounds down to whole triangles: 7 indices count as 6.
    const int indices = static_cast<int>(mesh.indices.size()) / 3 * 3;
    const int step = std::max(trianglesPerPiece, 1) * 3;
    for (int first = 0; first < indices; first += step) {
        MeshPiece piece;
        piece.first = first;
        piece.count = std::min(step, indices - first);
        bool any = false;
        for (int i = first; i < first + piece.count; ++i) {
            const std::uint32_t v = mesh.indices[static_cast<std::size_t>(i)];
            // An index past the last vertex is left out of the bounds, though it still counts in
            // the piece.
            if (v >= mesh.vertices.size()) continue;
            const Vector3& p = mesh.vertices[v];
            piece.boundsMin = any ? Vector3::min(piece.boundsMin, p) : p;
            piece.boundsMax = any ? Vector3::max(piece.boundsMax, p) : p;
            any = true;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, e] : entries_) release(e.gpu);
    for (auto& [key, g] : owned_) release(g);
}

GpuMesh GlMeshCache::upload(const Mesh& source) {
    GpuMesh g;
    const Mesh* mesh = &source;
    Mesh withNormals;
    // Normals are computed on a copy, since the source is const and shared.
    if (source.normals.size() != source.vertices.size()) {
        withNormals = source;
        withNormals.recalculateNormals();
        mesh = &withNormals;
    }
    const std::size_t n = mesh->vertices.size();
    const bool uvs = mesh->uvs.size() == n;
    std::vector<float> data;
    data.reserve(n * 8);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh->vertices[i];
        const Vector3& q = mesh->normals[i];
        Vector2 uv = uvs ? mesh->uvs[i] : Vector2{};
        data.insert(data.end(), {p.x, p.y, p.z, q.x, q.y, q.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    // Position, normal, uv.
    setFloatAttributes(8 * sizeof(float), {{3, 0}, {3, 3 * sizeof(float)}, {2, 6 * sizeof(float)}});
    // The vertex array remembers the index buffer bound while it is current, so it is unbound here
    // before other code binds one.
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh->indices.size());
    g.boundsMin = mesh->boundsMin();
    g.boundsMax = mesh->boundsMax();
    // Splitting starts above two full runs, 1152 indices: 384 triangles stay one piece, while 385
    // become runs of 192, 192 and 1.
    if (g.indexCount > kTrianglesPerPiece * 3 * 2)
        g.pieces = splitIntoPieces(*mesh, kTrianglesPerPiece);
    else
        g.pieces = {MeshPiece{0, g.indexCount, g.boundsMin, g.boundsMax}};
    g.closed = isClosedOutward(*mesh);
    if (g.closed && g.pieces.size() == 1) {
        g.keptPositions = mesh->vertices;
        g.keptNormals = mesh->normals;
        g.keptIndices = mesh->indices;
    }
    return g;
}

void GlMeshCache::release(GpuMesh& g) {
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    // Zeroed handles make a second release harmless.
    g = {};
}

const GpuMesh* GlMeshCache::get(const MeshPtr& mesh) {
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return nullptr;
    auto it = entries_.find(mesh.get());
    if (it != entries_.end()) {
        // The address alone does not prove identity: the weak pointer must still lead to this same
        // mesh. The returned pointer survives later insertions, but not the removal of its entry.
        if (it->second.mesh.lock() == mesh) return &it->second.gpu;
        release(it->second.gpu);  // an old mesh at a reused address
        entries_.erase(it);
    }
    auto& e = entries_[mesh.get()];
    e.mesh = mesh;
    e.gpu = upload(*mesh);
    return &e.gpu;
}

const GpuMesh* GlMeshCache::own(const Mesh& mesh) {
    // Only the address is compared, so the mesh must stay alive, unmoved and unchanged as long as
    // the cache is used.
    auto it = owned_.find(&mesh);
    if (it != owned_.end()) return &it->second;
    return &(owned_[&mesh] = upload(mesh));
}

void GlMeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            // GpuMesh has no destructor that frees GL objects, so release has to come before
            // erase.
            release(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace flume::gl
