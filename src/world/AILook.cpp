/*
 * Works in two modes chosen by whether target is set: with one, update turns towards it and may
 * drop it; without one, update scans the tags for the next. A dropped target therefore leaves at
 * least one frame without turning.
 */
#include "world/AILook.h"

#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace flume {

namespace {
constexpr float kTurnRate = 3;        // share of the remaining turn per second of frame time
constexpr float kRetargetSeconds = 3;
}  // namespace

void AILook::update() {
    Transform* self = transform();
    if (GameObject* t = target.get()) {
        const Quaternion wanted = Quaternion::lookRotation(t->transform()->position() - self->position(), Vector3::up());
        // At 60 frames a second the share is 3/60, or 0.05.
        self->setRotation(Quaternion::lerp(self->rotation(), wanted, Time::deltaTime() * kTurnRate));
        if (Time::time() > timeAIattack + kRetargetSeconds) target.reset();
        return;
    }
    for (const std::string& tag : TargetTag) {
        const std::vector<GameObject*> found = GameObject::findGameObjectsWithTag(tag);
        if (found.empty()) continue;
        float best = 2147483648.0f;  // 2^31
        for (GameObject* g : found) {
            const float d = Vector3::distance(self->position(), g->transform()->position());
            // The strict comparison keeps the first found of equally near objects.
            if (best > d) {
                target = g;
                timeAIattack = Time::time();
                best = d;
            }
        }
    }
}

}  // namespace flume
