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
    // Seated low in a tube, leaning back a little: the hips at the origin's height, the back against
    // the ring, the thighs up over the front of the ring and the shins down its far side, the hands
    // out on the ring's sides. Every limb keeps a bend for the IK to work with.
    int hips = s->addBone("Hips", -1, {0, 0.02f, -0.02f});
    int spine = s->addBone("Spine", hips, {0, 0.25f, -0.09f});
    int head = s->addBone("Head", spine, {0, 0.27f, 0.05f});
    s->addBone("HeadTop", head, {0, 0.26f, 0});
    for (int side = 0; side < 2; ++side) {
        float sx = side == 0 ? -1.0f : 1.0f;
        const char* suffix = side == 0 ? ".L" : ".R";
        int upperArm = s->addBone(std::string("UpperArm") + suffix, spine, {0.17f * sx, 0.19f, 0});
        int lowerArm = s->addBone(std::string("LowerArm") + suffix, upperArm, {0.19f * sx, -0.16f, -0.05f});
        int hand = s->addBone(std::string("Hand") + suffix, lowerArm, {0.13f * sx, -0.07f, 0.25f});
        int upperLeg = s->addBone(std::string("UpperLeg") + suffix, hips, {0.1f * sx, 0, 0.02f});
        int lowerLeg = s->addBone(std::string("LowerLeg") + suffix, upperLeg, {0.02f * sx, 0.32f, 0.32f});
        int foot = s->addBone(std::string("Foot") + suffix, lowerLeg, {0.03f * sx, -0.1f, 0.38f});
        s->setLimb(side == 0 ? AvatarIKGoal::LeftHand : AvatarIKGoal::RightHand, {upperArm, lowerArm, hand});
        s->setLimb(side == 0 ? AvatarIKGoal::LeftFoot : AvatarIKGoal::RightFoot, {upperLeg, lowerLeg, foot});
    }
    return s;
}

}  // namespace flume
