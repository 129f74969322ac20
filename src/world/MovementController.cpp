/*
 * Each frame advances a phase and sets the position to the stored start plus the amplitude scaled
 * by the phase's sine.
 */
#include "world/MovementController.h"

#include <cmath>

#include "platform/core/Time.h"

namespace flume {

void MovementController::awake() {
    myTransform = transform();
    initialOffsets = transform()->position();
    counter = 0;
}

void MovementController::update() {
    Transform* t = myTransform.get();
    if (!t) return;
    counter += Time::deltaTime() * speed;
    const float s = std::sin(counter);
    // Built from the stored start, not the current position, so rounding errors don't add up.
    t->setPosition(initialOffsets + Vector3{moveX ? amplitude.x * s : 0.0f, moveY ? amplitude.y * s : 0.0f,
                                            moveZ ? amplitude.z * s : 0.0f});
}

}  // namespace flume
