#include "platform/vehicle/VehicleCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace flume {

namespace {
// The fraction of the remaining gap closed in `dt` at `rate` per second.
float approach(float rate, float dt) { return rate > 0 ? 1.0f - std::exp(-rate * dt) : 1.0f; }
}  // namespace

VehicleCamera* VehicleCamera::findInScene() {
    SceneManager& sm = Engine::current().scenes();
    for (Scene* scene : {&sm.activeScene(), &sm.persistentScene()})
        for (auto& go : scene->objects())
            if (go->activeInHierarchy() && !go->isPendingDestroy())
                if (auto* cam = go->getComponent<VehicleCamera>()) return cam;
    return nullptr;
}

Vector3 VehicleCamera::goalPosition() const {
    Transform* t = target.get();
    if (!t) return transform()->position();
    Vector3 back = Vector3::projectOnPlane(t->forward(), Vector3::up()).normalized();
    if (back.sqrMagnitude() < 0.5f) {
        // The target points straight up or down: keep the camera on its current side.
        back = Vector3::projectOnPlane(t->position() - transform()->position(), Vector3::up()).normalized();
        if (back.sqrMagnitude() < 0.5f) back = Vector3::forward();
    }
    return t->position() - back * distance + Vector3::up() * height;
}

Vector3 VehicleCamera::lookPoint() const {
    Transform* t = target.get();
    if (!t) return transform()->position() + transform()->forward();
    return t->position() + Vector3::up() * lookHeight + velocity_ * lookAhead;
}

void VehicleCamera::snap() {
    if (!target) return;
    Vector3 goal = goalPosition();
    transform()->setPositionAndRotation(goal, Quaternion::lookRotation(lookPoint() - goal));
    placed_ = true;
}

void VehicleCamera::lateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    float dt = Time::deltaTime();
    Vector3 tp = t->position();
    if (hasLast_ && dt > 0) velocity_ = (tp - lastTargetPosition_) / dt;
    lastTargetPosition_ = tp;
    hasLast_ = true;
    if (!placed_) {
        snap();
        return;
    }
    Transform* self = transform();
    Vector3 pos = Vector3::lerp(self->position(), goalPosition(), approach(positionDamping, dt));
    Vector3 look = lookPoint() - pos;
    Quaternion rot = self->rotation();
    if (look.sqrMagnitude() > 1e-8f)
        rot = Quaternion::slerp(rot, Quaternion::lookRotation(look), approach(lookDamping, dt));
    self->setPositionAndRotation(pos, rot);
}

}  // namespace flume
