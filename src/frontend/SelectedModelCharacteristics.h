#pragma once
// One vehicle of the jet form of the store: only where it stands.
#include "platform/core/Vector3.h"

namespace flume {

struct SelectedModelCharacteristics {
    Vector3 itemPos;  // where the vehicle stands in the showroom
};

}  // namespace flume
