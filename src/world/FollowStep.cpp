/*
 * Damps heading and height separately, then rebuilds the camera's position from both, so the
 * horizontal distance is met exactly on every call while the other two lag.
 */
#include "world/FollowStep.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace flume {

void followStep(Transform& camera, const Transform& target, const FollowSettings& s) {
    const float dt = Time::deltaTime();
    const Vector3 targetPosition = target.position();

    const float wantedHeading = target.rotation().eulerY();
    const float wantedHeight = targetPosition.y + s.height;
    float currentHeading = camera.rotation().eulerY();
    float currentHeight = camera.position().y;

    // Shorter arc: a target at 350 seen from 10 turns through 0; exactly 180 stays +180.
    currentHeading = Mathf::LerpAngle(currentHeading, wantedHeading, s.rotationDamping * dt);
    // With heightDamping 3 and a 0.02 s frame the share is 0.06: height 0 moves to 0.3 towards 5.
    currentHeight = Mathf::Lerp(currentHeight, wantedHeight, s.heightDamping * dt);

    const float h = currentHeading * Mathf::Deg2Rad;
    const Vector3 back{std::sin(h), 0.0f, std::cos(h)};
    const Vector3 p = targetPosition - back * s.distance;
    camera.setPosition({p.x, currentHeight, p.z});
    // Comes after the move because it aims from the new position; the next call reads its heading
    // from this rotation.
    camera.lookAt(targetPosition + Vector3{0.0f, s.lookHeight, 0.0f}, Vector3::up());
}

}  // namespace flume
