#pragma once
// What the draw list knows of a mesh, without any GPU in it: its bounds, its pieces, whether it is
// a solid's closed skin, and a number that names it in a draw list. A large mesh (a whole slide, a
// park's scenery) is kept as pieces of consecutive triangles, each with its own bounds, so that
// only the pieces in view are drawn: a software rasteriser pays for every triangle sent, seen or not.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/mesh/Mesh.h"

namespace flume {

// A run of a mesh's triangles: indices [first, first + count) and the bounds of their corners.
struct MeshPiece {
    int first = 0, count = 0;
    Vector3 boundsMin, boundsMax;
};

struct MeshShape {
    // Unique for the run: a new mesh at the address of a freed one gets a new number, so that a
    // draw list that names it differs from one that named the old mesh.
    std::uint64_t id = 0;
    // The mesh itself, for the backend to upload: alive while `owner` is.
    const Mesh* mesh = nullptr;
    std::weak_ptr<const Mesh> owner;
    int indexCount = 0;
    Vector3 boundsMin, boundsMax;
    std::vector<MeshPiece> pieces;  // in index order, covering all; one for a small mesh
    bool closed = false;            // the skin of a solid, fronts outside (isClosedOutward)
    // A closed mesh of one piece keeps its corners, normals (made when the mesh has none) and
    // triangles here as well: such small solids are put into world space on the CPU and drawn many
    // at once.
    std::vector<Vector3> keptPositions, keptNormals;
    std::vector<std::uint32_t> keptIndices;

    // The shape of `mesh`, numbered `id`.
    static MeshShape of(const MeshPtr& mesh, std::uint64_t id);
};

}  // namespace flume
