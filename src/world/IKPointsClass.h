#pragma once
// The four limb goal placements of IKControl, filled in the scene; any may be left empty.
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace flume {

struct IKPointsClass {
    Ref<Transform> rightHand;
    Ref<Transform> leftHand;
    Ref<Transform> rightFoot;
    Ref<Transform> leftFoot;
};

}  // namespace flume
