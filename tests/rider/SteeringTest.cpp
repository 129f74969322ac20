// Holding and releasing the rider's bodies, turning at 60 degrees a second, and the lean animation.
#include <gtest/gtest.h>

#include "RiderRig.h"

namespace flume::test {
namespace {

class SteeringTest : public RiderTest {};

TEST_F(SteeringTest, BodiesAreHeldUntilTheLevelReleasesThemAndHeldAgainByPause) {
    step(50);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(riderObject->transform()->position().y, 3.0f, 1e-5f);

    // The flag is written every frame, whatever else set it.
    body->setIsKinematic(false);
    step();
    EXPECT_TRUE(body->isKinematic());

    release();
    step(60);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_LT(riderObject->transform()->position().y, 2.0f);

    // Pause holds it where it is; the next release lets it fall on.
    dropAgain(2);
    step();
    level->Pause();
    const float heldAt = riderObject->transform()->position().y;
    tick(30, kStep);  // frozen time: no physics steps, the flag still written
    EXPECT_TRUE(body->isKinematic());
    level->Resume();
    step(100);  // the resume countdown: held
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(riderObject->transform()->position().y, heldAt, 1e-4f);
    step(80);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_LT(riderObject->transform()->position().y, heldAt - 0.5f);
}

TEST_F(SteeringTest, TurnControlsTurnTheRiderAtSixtyDegreesASecond) {
    struct Case {
        bool right, left;
        float degrees;  // after one second
    };
    const Case cases[] = {{true, false, 60}, {false, true, -60}, {true, true, 0}, {false, false, 0}};
    for (bool released : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << (released ? "racing" : "held") << " right " << c.right << " left " << c.left);
            if (released && !level->IsGameStart) {
                release();
                slab("Ground", "Untagged", 0);
                step(150);  // lands and settles
            }
            const float before = heading();
            level->RotationPlayer(c.right);
            level->RotationPlayerLeft(c.left);
            step(50);
            level->RotationPlayer(false);
            level->RotationPlayerLeft(false);
            EXPECT_NEAR(Mathf::DeltaAngle(before, heading()), c.degrees, released ? 0.5f : 0.01f);
            if (!released) {
                EXPECT_NEAR(riderObject->transform()->position().y, 3.0f, 1e-5f);  // turned in place
            }
        }
    }
}

TEST_F(SteeringTest, ReleasingOneOfBothHeldControlsTurnsTheOtherWay) {
    level->RotationPlayer(true);
    level->RotationPlayerLeft(true);
    step(25);
    EXPECT_NEAR(Mathf::DeltaAngle(0, heading()), 0, 0.01f);
    level->RotationPlayer(false);
    step(25);
    EXPECT_NEAR(Mathf::DeltaAngle(0, heading()), -30, 0.01f);
}

TEST_F(SteeringTest, LeanRequestsRewriteTheirParametersAtEveryStep) {
    struct Case {
        bool left, right, idle;
        bool leftDrag, rightDrag, idlePose;  // the parameters after a step
    };
    const Case cases[] = {
        {false, false, false, false, false, true},  // no request: untouched (Idle starts true)
        {true, false, false, true, false, false},
        {false, true, false, false, true, false},
        {false, false, true, false, false, true},
        {true, true, false, false, true, false},  // tested in order: right-drag writes last
        {true, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.right << c.idle);
        anim->setController(riderAnimation());  // parameters back to their defaults
        rider->IsLeftDrag = c.left;
        rider->IsRightDrag = c.right;
        rider->IsIdle = c.idle;
        step();
        EXPECT_EQ(anim->GetBool("LeftDrag"), c.leftDrag);
        EXPECT_EQ(anim->GetBool("RightDrag"), c.rightDrag);
        EXPECT_EQ(anim->GetBool("Idle"), c.idlePose);
    }
    // A request that stays set wins over anything else writing the parameters.
    rider->IsLeftDrag = true;
    rider->IsRightDrag = rider->IsIdle = false;
    step();
    anim->SetBool("LeftDrag", false);
    step();
    EXPECT_TRUE(anim->GetBool("LeftDrag"));
}

TEST_F(SteeringTest, TheRiderFindsItsAnimationAndBecomesTheSharedInstance) {
    step();
    EXPECT_EQ(PlayerControl::instance.get(), rider);
    EXPECT_EQ(rider->PlayerAnim.get(), anim);
    EXPECT_EQ(rider->AlivePlayer.get(), figure);

    // A second rider does not take the shared instance.
    GameObject* other = make("OtherRider");
    auto* second = other->addComponent<PlayerControl>();
    step();
    EXPECT_EQ(PlayerControl::instance.get(), rider);
    EXPECT_FALSE(second->AlivePlayer);
}

}  // namespace
}  // namespace flume::test
