/*
 * Keeps a light listed in the render world while it is enabled; removal tolerates a missing
 * service.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace flume {

void Light::onEnable() { RenderWorld::get().addLight(this); }

void Light::onDisable() {
    if (auto* w = Engine::current().findService<RenderWorld>()) w->removeLight(this);
}

}  // namespace flume
