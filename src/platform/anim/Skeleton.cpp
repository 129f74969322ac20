#include "platform/anim/Skeleton.h"

#include <cassert>

namespace flume {

int Skeleton::addBone(std::string name, int parent, Vector3 localPosition, Quaternion localRotation) {
    assert(parent < static_cast<int>(bones_.size()) && "a bone's parent comes before it");
    bones_.push_back({std::move(name), parent, localPosition, localRotation});
    return static_cast<int>(bones_.size()) - 1;
}

int Skeleton::findBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const Skeleton> Skeleton::rider() {
    auto s = std::make_shared<Skeleton>();
    int hips = s->addBone("Hips", -1, {0, 0.35f, 0});
    int spine = s->addBone("Spine", hips, {0, 0.25f, 0});
    s->addBone("Head", spine, {0, 0.32f, 0});
    // Arms reach forward and down to the tube's handles, bent at the elbow; legs sit with the thighs
    // forward and the shins down, so every limb has a bend for the IK to keep.
    for (int side = 0; side < 2; ++side) {
        float sx = side == 0 ? -1.0f : 1.0f;
        const char* suffix = side == 0 ? ".L" : ".R";
        int upperArm = s->addBone(std::string("UpperArm") + suffix, spine, {0.18f * sx, 0.22f, 0});
        int lowerArm = s->addBone(std::string("LowerArm") + suffix, upperArm, {0.08f * sx, -0.2f, 0.12f});
        int hand = s->addBone(std::string("Hand") + suffix, lowerArm, {0.02f * sx, -0.08f, 0.22f});
        int upperLeg = s->addBone(std::string("UpperLeg") + suffix, hips, {0.1f * sx, 0, 0});
        int lowerLeg = s->addBone(std::string("LowerLeg") + suffix, upperLeg, {0, -0.05f, 0.4f});
        int foot = s->addBone(std::string("Foot") + suffix, lowerLeg, {0, -0.38f, 0.05f});
        s->setLimb(side == 0 ? AvatarIKGoal::LeftHand : AvatarIKGoal::RightHand, {upperArm, lowerArm, hand});
        s->setLimb(side == 0 ? AvatarIKGoal::LeftFoot : AvatarIKGoal::RightFoot, {upperLeg, lowerLeg, foot});
    }
    return s;
}

}  // namespace flume
