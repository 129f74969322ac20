/*
 * Jumps to the vehicle on show on waking and glides after it from then on; without a valid vehicle
 * it stays where it is.
 */
#include "scenes/glue/ShowroomFocus.h"

#include "frontend/Showroom.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "scenes/glue/ShownVehicle.h"

namespace flume {

void ShowroomFocus::awake() {
    const ShownVehicle v = shownVehicle(coins, jets);
    if (v.index >= 0) transform()->setPosition(v.itemPos + v.cameraOffset);
}

void ShowroomFocus::update() {
    const ShownVehicle v = shownVehicle(coins, jets);
    if (v.index < 0) return;
    transform()->setPosition(showroom::glideStep(transform()->position(), v.itemPos + v.cameraOffset, Time::deltaTime()));
}

}  // namespace flume
