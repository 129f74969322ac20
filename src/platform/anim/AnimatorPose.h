#pragma once
// The evaluated pose of an animator's rig for this frame: per bone, its local rotation after the
// state machines and its world placement after IK. The renderer reads the world placements.
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace flume {

struct AnimatorPose {
    std::vector<Quaternion> localRotations;
    std::vector<Vector3> worldPositions;
    std::vector<Quaternion> worldRotations;
};

}  // namespace flume
