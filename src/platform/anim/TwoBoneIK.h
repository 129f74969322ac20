#pragma once
// The analytic two-bone solver (hip-knee-ankle, shoulder-elbow-wrist). It keeps the chain in the plane
// of the root, the target and the current middle joint (so a knee keeps bending the way it bends),
// turns the upper bone by the least rotation that puts the middle joint where the law of cosines
// wants it, then the lower bone onto the target. An unreachable target straightens the limb towards it.
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace flume {

struct TwoBoneIKResult {
    Quaternion upperRotation;  // new world rotations of the upper and lower bones
    Quaternion lowerRotation;
    Vector3 middle;  // new world positions of the middle and end joints
    Vector3 end;
};

// root, middle, end: current world positions of the joints; upper/lower: current world rotations of
// the upper and lower bones; weight in [0, 1] blends from the current end position to the target.
TwoBoneIKResult solveTwoBoneIK(Vector3 root, Vector3 middle, Vector3 end, Quaternion upperRotation,
                               Quaternion lowerRotation, Vector3 target, float weight = 1);

}  // namespace flume
