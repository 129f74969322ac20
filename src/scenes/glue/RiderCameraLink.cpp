#include "scenes/glue/RiderCameraLink.h"

#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleCamera.h"
#include "playflow/gameManager.h"

namespace flume {

void RiderCameraLink::lateUpdate() {
    gameManager* level = gameManager::instance.get();
    auto* chase = getComponent<VehicleCamera>();
    if (!level || !chase || !level->SelectedPlayer) return;
    Transform* rider = level->SelectedPlayer->transform();
    if (chase->target.get() != rider) {
        chase->target = rider;
        chase->snap();
    }
}

}  // namespace flume
