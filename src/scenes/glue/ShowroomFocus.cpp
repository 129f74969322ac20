/*
 * Sets the focus on the shown vehicle at awake, then glides it there in update, choosing after
 * each move the one vehicle to display. While no vehicle is on show, focus and visibility stay as
 * they were.
 */
#include "scenes/glue/ShowroomFocus.h"

#include "frontend/Showroom.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "scenes/glue/ShownVehicle.h"

namespace flume {

void ShowroomFocus::awake() {
    const ShownVehicle v = shownVehicle(coins, jets);
    if (v.index < 0) return;
    transform()->setPosition(v.itemPos + v.cameraOffset);
    showNearest(v.cameraOffset);
}

void ShowroomFocus::showNearest(const Vector3& offset) {
    // The focus is raised by the offset, so it is taken off before comparing with the vehicles'
    // own positions.
    const Vector3 at = transform()->position() - offset;
    GameObject* nearest = nullptr;
    float best = 0;
    for (const Ref<GameObject>& go : vehicles) {
        if (!go) continue;
        const float d = (go->transform()->position() - at).sqrMagnitude();
        // On equal distances the earlier entry stays.
        if (!nearest || d < best) nearest = go.get(), best = d;
    }
    for (const Ref<GameObject>& go : vehicles)
        if (go && go->activeSelf() != (go.get() == nearest)) go->setActive(go.get() == nearest);
}

void ShowroomFocus::update() {
    const ShownVehicle v = shownVehicle(coins, jets);
    if (v.index < 0) return;
    transform()->setPosition(showroom::glideStep(transform()->position(), v.itemPos + v.cameraOffset, Time::deltaTime()));
    showNearest(v.cameraOffset);
}

}  // namespace flume
