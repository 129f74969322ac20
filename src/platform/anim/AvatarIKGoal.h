#pragma once
namespace flume {

// The four limb goals of a humanoid rig.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
inline constexpr int kAvatarIKGoalCount = 4;

}  // namespace flume
