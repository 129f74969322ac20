/*
 * Keeps one GPU copy of each mesh, keyed by shape id. get() uploads on a miss and sweep() frees
 * entries whose mesh has expired; the weak pointer in each entry lets the cache notice this
 * without keeping the mesh alive. Uploading, sweeping and destruction all call GL, so they need
 * the context current.
 */
#include "platform/render/gl/GlMeshCache.h"

#include "platform/render/gl/GlApi.h"

#include <cassert>
#include <cstdint>
#include <vector>

#include "platform/render/gl/GlVertexLayout.h"

namespace flume::gl {

GlMeshCache::~GlMeshCache() {
    for (auto& [key, e] : entries_) release(e.gpu);
}

GpuMesh GlMeshCache::upload(const Mesh& source) {
    GpuMesh g;
    const Mesh* mesh = &source;
    Mesh withNormals;
    // Normals are computed on a copy, since the source is const and shared with its other users.
    if (source.normals.size() != source.vertices.size()) {
        withNormals = source;
        withNormals.recalculateNormals();
        mesh = &withNormals;
    }
    const std::size_t n = mesh->vertices.size();
    // A uv list of another length is ignored and every vertex gets the default uv, which keeps the
    // eight-float stride.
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
    // The vertex array records this binding, so it must be bound first and unbound before the
    // index buffer binding changes.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    // Position, normal, uv.
    setFloatAttributes(8 * sizeof(float), {{3, 0}, {3, 3 * sizeof(float)}, {2, 6 * sizeof(float)}});
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh->indices.size());
    return g;
}

void GlMeshCache::release(GpuMesh& g) {
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    g = {};
}

const GpuMesh* GlMeshCache::get(const MeshShape& shape) {
    assert(shape.id != 0 && "a shape from a MeshShapeCache");
    auto it = entries_.find(shape.id);
    if (it != entries_.end()) return &it->second.gpu;
    // Checked before entries_[...] so that a dead mesh leaves no empty entry behind.
    if (shape.owner.expired()) return nullptr;
    Entry& e = entries_[shape.id];
    e.mesh = shape.owner;
    e.gpu = upload(*shape.mesh);
    // Map growth does not move entries, so the pointer holds until sweep() erases this one or the
    // cache is destroyed.
    return &e.gpu;
}

void GlMeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace flume::gl
