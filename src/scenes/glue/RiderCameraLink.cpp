#include "scenes/glue/RiderCameraLink.h"

#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleCamera.h"
#include "playflow/gameManager.h"
#include "world/CameraFollowScript.h"
#include "world/SmoothFollowCamera.h"

namespace flume {

void RiderCameraLink::lateUpdate() {
    gameManager* level = gameManager::instance.get();
    if (!level || !level->SelectedPlayer) return;
    Transform* rider = level->SelectedPlayer->transform();
    // Once aimed, the chase camera is the ChaseGuide's to turn elsewhere (to a wipe-out).
    if (VehicleCamera* c = chase.get(); c && !c->target) {
        c->target = rider;
        c->snap();
    }
    if (SmoothFollowCamera* c = smoothFollow.get()) c->target = rider;
    if (CameraFollowScript* c = followScript.get()) c->target = rider;
}

}  // namespace flume
