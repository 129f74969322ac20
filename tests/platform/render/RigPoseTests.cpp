/*
 * Checks that a mesh hung along a skeleton's arm is drawn where the animated bones are, first in
 * the resting pose and again after an IK pass has moved the hand. A tick poses the figure, the
 * bones' world positions are read, and RigPose::place turns the arm's transform and mesh into a
 * placement whose two ends are compared with those bones.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/Skeleton.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RigPose.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

using RigPoseTest = test::EngineFixture;

// A behaviour that puts the left hand somewhere else in the IK pass.
class ReachLeft : public Behaviour {
public:
    Vector3 goal;

protected:
    // Weight 1 asks for the goal in full; the goal is a world position, being built from bone
    // world positions.
    void onAnimatorIK(int) override {
        auto* a = getComponent<Animator>();
        a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
        a->SetIKPosition(AvatarIKGoal::LeftHand, goal);
    }
};

TEST_F(RigPoseTest, FigurePiecesFollowTheAnimatorsPoseAndIk) {
    GameObject* figure = make("Figure");
    figure->transform()->setPosition({5, 0, 0});
    auto* anim = figure->addComponent<Animator>();
    auto rig = Skeleton::rider();
    anim->setSkeleton(rig);
    auto controller = AnimatorController::create("Still");
    controller->baseMachine().defaultState = controller->baseMachine().addState("Sit", {}, 1);
    anim->setController(controller);
    // The arm at rest: a capsule from the shoulder to the hand.
    tick();
    Vector3 shoulder = anim->boneWorldPosition("UpperArm.L"), hand = anim->boneWorldPosition("Hand.L");
    GameObject* arm = make("Arm.L", figure->transform());
    arm->transform()->setPosition((shoulder + hand) * 0.5f);
    arm->transform()->setRotation(Quaternion::fromToRotation(Vector3::up(), hand - shoulder));
    const float radius = 0.06f;
    // The length takes in both round caps, so the caps' centres lie at plus and minus half the
    // shoulder-to-hand distance on the local y axis, the points tested below.
    Mesh mesh = MeshBuilder::capsule(radius, (hand - shoulder).magnitude() + 2 * radius, 8, 2);

    auto at = RigPose::place(*anim, *arm->transform(), mesh);
    ASSERT_TRUE(at);
    const float half = (hand - shoulder).magnitude() * 0.5f;
    EXPECT_NEAR((at->transformPoint({0, -half, 0}) - shoulder).magnitude(), 0, 1e-3f);
    EXPECT_NEAR((at->transformPoint({0, half, 0}) - hand).magnitude(), 0, 1e-3f);

    // IK brings the hand nearer the shoulder: the drawn arm ends at the new hand.
    auto* reach = figure->addComponent<ReachLeft>();
    reach->goal = shoulder + (hand - shoulder) * 0.7f + Vector3{0, 0.05f, 0};
    tick();
    Vector3 newHand = anim->boneWorldPosition("Hand.L");
    // Without a real move of the hand, the checks below would pass with the resting placement too.
    ASSERT_GT((newHand - hand).magnitude(), 0.02f);
    at = RigPose::place(*anim, *arm->transform(), mesh);
    ASSERT_TRUE(at);
    EXPECT_NEAR((at->transformPoint({0, half, 0}) - newHand).magnitude(), 0, 1e-3f);
    EXPECT_NEAR((at->transformPoint({0, -half, 0}) - anim->boneWorldPosition("UpperArm.L")).magnitude(), 0, 1e-3f);
}

}  // namespace
}  // namespace flume
