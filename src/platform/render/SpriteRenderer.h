#pragma once
// Draws a flat image facing the object's forward axis, `size` world units wide and high, tinted by
// its material colour.
#include <string>

#include "platform/core/Vector2.h"
#include "platform/render/Renderer.h"

namespace flume {

class SpriteRenderer : public Renderer {
public:
    std::string sprite;  // image name in the content
    Vector2 size{1, 1};
};

}  // namespace flume
