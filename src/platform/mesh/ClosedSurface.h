#pragma once
// Whether a mesh is the closed skin of a solid with its fronts outside: every edge, found by where
// its ends lie (a seam's or a face's own copies of a corner are the same corner), borders exactly
// two triangles that run along it in opposite directions, and the skin encloses a positive volume.
// The back of such a skin can never be seen from outside it, so a renderer may skip its back faces
// without changing the picture. Open strips, planes, skins that touch or cross another, and skins
// turned inside out are not closed.
#include "platform/mesh/Mesh.h"

namespace flume {

bool isClosedOutward(const Mesh& mesh);

}  // namespace flume
