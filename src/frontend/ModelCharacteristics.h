#pragma once
// One vehicle of the coin store, as the scene describes it.
#include "platform/core/Vector3.h"

namespace flume {

struct ModelCharacteristics {
    float EngineRPM = 0;  // 0 to 100, bar 0
    float Speed = 0;      // 0 to 100, bar 1
    float Stability = 0;  // 0 to 100, bar 2
    float Brakes = 0;     // no bar shows it
    int Price = 0;        // in coins
    Vector3 itemPos;      // where the vehicle stands in the showroom
};

}  // namespace flume
