/*
 * Builds a shared material from name, colour and shader, leaving emission unset and the texture
 * empty.
 */
#include "platform/render/Material.h"

namespace flume {

std::shared_ptr<Material> Material::create(std::string name, Color color, ShaderKind shader) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->shader = shader;
    return m;
}

}  // namespace flume
