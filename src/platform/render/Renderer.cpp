/*
 * Tracks a renderer's shared material and its own copy, and registers it with the render world
 * while enabled.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace flume {

void Renderer::setSharedMaterial(MaterialPtr m) {
    shared_ = std::move(m);
    own_.reset();
}

Material* Renderer::material() {
    if (!own_) {
        // Copies the material's values, so later changes to the shared material no longer reach
        // this renderer.
        own_ = shared_ ? std::make_shared<Material>(*shared_) : Material::create("Default-Material");
        own_->name += " (Instance)";
    }
    return own_.get();
}

void Renderer::onEnable() { RenderWorld::get().addRenderer(this); }

void Renderer::onDisable() {
    if (auto* w = Engine::current().findService<RenderWorld>()) w->removeRenderer(this);
}

}  // namespace flume
