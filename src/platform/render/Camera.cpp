/*
 * Enabled cameras register with RenderWorld, whose list main() and allCameras() walk, skipping
 * cameras pending destruction. Without a RenderWorld, main() gives null and allCameras() an empty
 * list. Projection reads only the camera's transform and field of view.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace flume {

Camera* Camera::main() {
    auto* w = Engine::current().findService<RenderWorld>();
    if (!w) return nullptr;
    const RenderWorld::CameraEntry* tagged = nullptr;
    const RenderWorld::CameraEntry* any = nullptr;
    for (auto& e : w->cameras()) {
        if (e.camera->isPendingDestroy()) continue;
        // The comparison is strict, so on equal enabledAt the earlier entry stays.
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

Vector3 Camera::worldToScreenPoint(Vector3 world, float width, float height) const {
    const Vector3 local = Quaternion::inverse(transform()->rotation()) * (world - transform()->position());
    // Returning here also keeps the divisions by local.z below away from zero.
    if (local.z <= 0) return {0, 0, local.z};
    // Dividing by 360 takes half the angle in radians: 60 degrees gives tan 30 and f of about
    // 1.73. The clamp keeps the tangent finite and above zero.
    const float f = 1.0f / std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 3.14159265f / 360.0f);
    const float aspect = width / std::max(height, 1.0f);
    const float ndcX = local.x * f / aspect / local.z;
    const float ndcY = local.y * f / local.z;
    // Maps -1..1 to 0..width: ndcX 0.5 at width 800 gives 600.
    return {(ndcX + 1) * 0.5f * width, (ndcY + 1) * 0.5f * height, local.z};
}

void Camera::onEnable() { RenderWorld::get().addCamera(this); }

void Camera::onDisable() {
    if (auto* w = Engine::current().findService<RenderWorld>()) w->removeCamera(this);
}

}  // namespace flume
