#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace flume {

Camera* Camera::main() {
    auto* w = Engine::current().findService<RenderWorld>();
    if (!w) return nullptr;
    const RenderWorld::CameraEntry* tagged = nullptr;
    const RenderWorld::CameraEntry* any = nullptr;
    for (auto& e : w->cameras()) {
        if (e.camera->isPendingDestroy()) continue;
        if (!any || e.enabledAt > any->enabledAt) any = &e;
        if (e.camera->gameObject()->compareTag("MainCamera") && (!tagged || e.enabledAt > tagged->enabledAt))
            tagged = &e;
    }
    return tagged ? tagged->camera : (any ? any->camera : nullptr);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (auto* w = Engine::current().findService<RenderWorld>())
        for (auto& e : w->cameras())
            if (!e.camera->isPendingDestroy()) out.push_back(e.camera);
    return out;
}

void Camera::onEnable() { RenderWorld::get().addCamera(this); }

void Camera::onDisable() {
    if (auto* w = Engine::current().findService<RenderWorld>()) w->removeCamera(this);
}

}  // namespace flume
