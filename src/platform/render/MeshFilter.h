#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include "platform/core/Component.h"
#include "platform/mesh/Mesh.h"

namespace flume {

class MeshFilter : public Component {
public:
    MeshPtr mesh;
};

}  // namespace flume
