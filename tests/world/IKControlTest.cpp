// Limb goals from the scene's placements, given in the animation system's IK pass.
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"
#include "world/IKControl.h"

namespace flume {
namespace {

constexpr AvatarIKGoal kLimbs[] = {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand,
                                   AvatarIKGoal::RightHand};

// The control sits on the same object as the Animator, whose IK pass drives it during a tick. The
// tests set placements on the control and read weights and goals back from the animator, so they
// check what actually arrived there.
class IKControlTest : public test::EngineFixture {
protected:
    IKControlTest() {
        rider = make("Rider");
        animator = rider->addComponent<Animator>();
        engine->beginBatch();  // the scene sets player before the component is created
        ik = rider->addComponent<IKControl>();
        ik->player = rider->transform();
        engine->endBatch();
    }
    // The placement is an object of its own in the scene, not a child of the rider, so its
    // position and turn are world values.
    Ref<Transform> point(const char* name, Vector3 at, float turn) {
        GameObject* g = make(name);
        g->transform()->setPositionAndRotation(at, Quaternion::euler(0, turn, 0));
        return g->transform();
    }
    GameObject* rider;
    Animator* animator;
    IKControl* ik;
};

// Every placement has its own position and its own turn, 10 to 40 degrees, so two limbs swapped by
// mistake would fail both comparisons.
TEST_F(IKControlTest, EveryLimbReachesItsOwnPlacementFully) {
    ik->ikActive = true;
    ik->IKPoints.rightHand = point("RH", {1, 2, 0}, 10);
    ik->IKPoints.leftHand = point("LH", {-1, 2, 0}, 20);
    ik->IKPoints.rightFoot = point("RF", {1, 0, 0}, 30);
    ik->IKPoints.leftFoot = point("LF", {-1, 0, 0}, 40);
    tick();
    const struct {
        AvatarIKGoal goal;
        Ref<Transform> at;
    } want[] = {{AvatarIKGoal::RightHand, ik->IKPoints.rightHand},
                {AvatarIKGoal::LeftHand, ik->IKPoints.leftHand},
                {AvatarIKGoal::RightFoot, ik->IKPoints.rightFoot},
                {AvatarIKGoal::LeftFoot, ik->IKPoints.leftFoot}};
    for (const auto& w : want) {
        SCOPED_TRACE(static_cast<int>(w.goal));
        EXPECT_EQ(animator->GetIKPositionWeight(w.goal), 1);
        EXPECT_EQ(animator->GetIKRotationWeight(w.goal), 1);
        EXPECT_EQ(animator->GetIKPosition(w.goal), w.at->position());
        // Compared by angle, because a quaternion and its negation describe the same orientation.
        EXPECT_NEAR(Quaternion::angle(animator->GetIKRotation(w.goal), w.at->rotation()), 0, 1e-3f);
    }
}

// Weight alone does not tell whether a limb has a goal: all four get weight 1, including the three
// empty ones. Only hasPosition separates the left foot, which has a placement.
TEST_F(IKControlTest, EmptyPlacementsKeepWeightOneWithNoGoal) {
    ik->ikActive = true;
    ik->IKPoints.leftFoot = point("LF", {-1, 0, 0}, 0);
    tick();
    for (AvatarIKGoal g : kLimbs) {
        SCOPED_TRACE(static_cast<int>(g));
        EXPECT_EQ(animator->GetIKPositionWeight(g), 1);
        EXPECT_EQ(animator->GetIKRotationWeight(g), 1);
        EXPECT_EQ(animator->ikGoal(g).hasPosition, g == AvatarIKGoal::LeftFoot);
    }
}

// Switching off is not a full reset. The right hand drops to 0 while the other three limbs keep
// the weight of 1 they were last given.
TEST_F(IKControlTest, OffReleasesOnlyTheRightHandAndTouchesNothingElse) {
    ik->ikActive = true;
    ik->IKPoints.rightHand = point("RH", {1, 2, 0}, 0);
    ik->IKPoints.leftHand = point("LH", {-1, 2, 0}, 0);
    tick();
    // The left hand keeps weight 1 while off, so its weight could not reveal a goal that is still
    // being given. The frame number of its last goal does: it must not advance over the three
    // frames.
    const std::uint64_t givenAt = animator->ikGoal(AvatarIKGoal::LeftHand).positionFrame;
    ik->ikActive = false;
    tick(3);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0);
    EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0);
    for (AvatarIKGoal g : {AvatarIKGoal::LeftHand, AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot}) {
        EXPECT_EQ(animator->GetIKPositionWeight(g), 1);
        EXPECT_EQ(animator->GetIKRotationWeight(g), 1);
    }
    EXPECT_EQ(animator->ikGoal(AvatarIKGoal::LeftHand).positionFrame, givenAt) << "no goal given while off";
}

TEST_F(IKControlTest, ADisabledAnimatorGetsNothing) {
    ik->ikActive = true;
    ik->IKPoints.leftHand = point("LH", {-1, 2, 0}, 0);
    // Disabled before the first tick, so no IK pass has run and the weights are still at their
    // initial 0. Disabling after a tick would test something else.
    animator->setEnabled(false);
    tick();
    for (AvatarIKGoal g : kLimbs) EXPECT_EQ(animator->GetIKPositionWeight(g), 0);
    EXPECT_FALSE(animator->ikGoal(AvatarIKGoal::LeftHand).hasPosition);
}

}  // namespace
}  // namespace flume
