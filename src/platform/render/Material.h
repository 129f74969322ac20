#pragma once
// Surface settings a renderer draws with. A material is shared by every renderer given it; a
// renderer that changes its own colour works on a copy of its own (Renderer::material()).
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Color.h"
#include "platform/render/ShaderKind.h"

namespace flume {

struct Material {
    std::string name;
    Color color = Color::white();
    std::optional<Color> emission;  // glow added regardless of light
    ShaderKind shader = ShaderKind::Lit;

    static std::shared_ptr<Material> create(std::string name, Color color = Color::white(),
                                            ShaderKind shader = ShaderKind::Lit);
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace flume
