#pragma once
// A rig: named bones with parents and rest placement, and the three-bone chains of the four limbs
// that IK goals move. Shared by pointer between animators of the same model.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AvatarIKGoal.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace flume {

struct Bone {
    std::string name;
    int parent = -1;           // index of an earlier bone, or -1 for a root (under the animator's object)
    Vector3 localPosition;     // offset from the parent at rest
    Quaternion localRotation;  // rest rotation
};

struct LimbChain {
    int upper = -1, lower = -1, end = -1;  // e.g. thigh, shin, foot
    bool valid() const { return upper >= 0 && lower >= 0 && end >= 0; }
};

class Skeleton {
public:
    // Appends a bone; the parent must already exist. Returns its index.
    int addBone(std::string name, int parent, Vector3 localPosition, Quaternion localRotation = {});
    int findBone(const std::string& name) const;
    const std::vector<Bone>& bones() const { return bones_; }
    std::size_t boneCount() const { return bones_.size(); }

    void setLimb(AvatarIKGoal goal, LimbChain chain) { limbs_[static_cast<int>(goal)] = chain; }
    const LimbChain& limb(AvatarIKGoal goal) const { return limbs_[static_cast<int>(goal)]; }

    // The rider's simple humanoid, seated in its tube (the origin is the tube's centre), about 1.2
    // units tall: Hips, Spine, Head, HeadTop (the crown, where a hat sits), and per side UpperArm,
    // LowerArm, Hand, UpperLeg, LowerLeg, Foot (suffixes .L and .R). Arms and legs are the limb chains.
    static std::shared_ptr<const Skeleton> rider();

private:
    std::vector<Bone> bones_;
    std::array<LimbChain, kAvatarIKGoalCount> limbs_{};
};

using SkeletonPtr = std::shared_ptr<const Skeleton>;

}  // namespace flume
