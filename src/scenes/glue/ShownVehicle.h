#pragma once
// The vehicle the main menu's store is about: the one on show in the open tab, or in the coin
// store while no tab is open (the main menu and the level list show the showroom too).
#include "frontend/JetSelection.h"
#include "frontend/StoreManager.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace flume {

struct ShownVehicle {
    int index = -1;  // -1: the store has no vehicle at that index
    Vector3 itemPos;
    Vector3 cameraOffset;
    bool coinStore = true;  // shown by the coin store (else by the free tab)
};

ShownVehicle shownVehicle(const Ref<StoreManager>& coins, const Ref<JetSelection>& jets);

}  // namespace flume
