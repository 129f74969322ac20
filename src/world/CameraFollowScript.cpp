/*
 * Settles the target once at start, then hands the current settings to followStep each late tick.
 */
#include "world/CameraFollowScript.h"

#include "world/FollowStep.h"

namespace flume {

void CameraFollowScript::start() {
    // An empty bikeObject leaves a target assigned earlier in place.
    if (findBikeTarget && bikeObject) target = bikeObject->transform();
}

void CameraFollowScript::lateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    followStep(*transform(), *t, {distance, height, rotationDamping, heightDamping, changeAngle});
}

}  // namespace flume
