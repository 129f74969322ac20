/*
 * Runs the shared follow step every frame, aimed at the target's own position.
 */
#include "world/SmoothFollowCamera.h"

#include "world/FollowStep.h"

namespace flume {

void SmoothFollowCamera::update() {
    Transform* t = target.get();
    if (!t) return;
    followStep(*transform(), *t, {distance, height, rotationDamping, heightDamping, 0.0f});
}

}  // namespace flume
