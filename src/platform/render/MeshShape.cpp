#include "platform/render/MeshShape.h"

#include <algorithm>

#include "platform/mesh/ClosedSurface.h"

namespace flume {

namespace {

// Meshes of up to this many triangles are one piece; larger ones are cut into runs this long. A
// slide is built along its length, so a run is a stretch of it some tens of metres long.
constexpr int kTrianglesPerPiece = 192;

// A mesh's triangles, in the order they come, in runs of `trianglesPerPiece`.
std::vector<MeshPiece> splitIntoPieces(const Mesh& mesh, int trianglesPerPiece) {
    std::vector<MeshPiece> pieces;
    const int indices = static_cast<int>(mesh.indices.size()) / 3 * 3;
    const int step = std::max(trianglesPerPiece, 1) * 3;
    for (int first = 0; first < indices; first += step) {
        MeshPiece piece;
        piece.first = first;
        piece.count = std::min(step, indices - first);
        bool any = false;
        for (int i = first; i < first + piece.count; ++i) {
            const std::uint32_t v = mesh.indices[static_cast<std::size_t>(i)];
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

MeshShape MeshShape::of(const MeshPtr& mesh, std::uint64_t id) {
    MeshShape s;
    s.id = id;
    s.mesh = mesh.get();
    s.owner = mesh;
    s.indexCount = static_cast<int>(mesh->indices.size());
    s.boundsMin = mesh->boundsMin();
    s.boundsMax = mesh->boundsMax();
    if (s.indexCount > kTrianglesPerPiece * 3 * 2)
        s.pieces = splitIntoPieces(*mesh, kTrianglesPerPiece);
    else
        s.pieces = {MeshPiece{0, s.indexCount, s.boundsMin, s.boundsMax}};
    s.closed = isClosedOutward(*mesh);
    if (s.closed && s.pieces.size() == 1) {
        s.keptPositions = mesh->vertices;
        s.keptIndices = mesh->indices;
        if (mesh->normals.size() == mesh->vertices.size()) {
            s.keptNormals = mesh->normals;
        } else {
            Mesh withNormals = *mesh;
            withNormals.recalculateNormals();
            s.keptNormals = std::move(withNormals.normals);
        }
    }
    return s;
}

}  // namespace flume
