#pragma once
// Draws the mesh of the MeshFilter on its object with its material.
#include "platform/render/Renderer.h"

namespace flume {

class MeshRenderer : public Renderer {
public:
    bool castShadows = true;
};

}  // namespace flume
