// The anchor follower: pinned to the anchor's position, the anchor turned by quaternion
// components taken as degrees each frame, contacts between the two switched off.
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"
#include "world/UpdatePosition.h"

namespace flume {
namespace {

constexpr float kEps = 1e-3f;

// follower() builds an anchor away from the origin and a follower at it, so a follower that ran is
// told apart from one that did not by its position alone.
class UpdatePositionTest : public test::EngineFixture {
protected:
    UpdatePosition* follower(Quaternion anchorTurn, Quaternion ownTurn, bool colliders = true) {
        anchor = make("Anchor");
        anchor->transform()->setPositionAndRotation({4, 1, -2}, anchorTurn);
        self = make("Float");
        self->transform()->setRotation(ownTurn);
        // The colliders are added before the component and Anchor is set after it, both before the
        // first tick. The tests use that gap to take one of them away again.
        if (colliders) {
            anchor->addComponent<BoxCollider>();
            self->addComponent<BoxCollider>();
        }
        auto* u = self->addComponent<UpdatePosition>();
        u->Anchor = anchor->transform();
        return u;
    }
    GameObject* anchor = nullptr;
    GameObject* self = nullptr;
};

TEST_F(UpdatePositionTest, TheAnchorTurnsByQuaternionComponentsAsDegreesEachFrame) {
    // The quaternion component of a turn about one axis is the sine of half the angle: 90 degrees
    // give sin 45, about 0.707, and 30 degrees give sin 15, about 0.259. That number is then added
    // as degrees.
    const float s15 = std::sin(15 * Mathf::Deg2Rad), s45 = std::sin(45 * Mathf::Deg2Rad);
    const struct {
        const char* what;
        Quaternion anchorTurn, ownTurn;
        Vector3 wantEulerAfterOne;
    } cases[] = {
        {"both at rest: no turn", Quaternion::identity(), Quaternion::identity(), {0, 0, 0}},
        {"own heading 90: y of the own quaternion, sin 45", Quaternion::identity(), Quaternion::euler(0, 90, 0), {0, s45, 0}},
        {"anchor pitched 30: x of the anchor's, sin 15", Quaternion::euler(30, 0, 0), Quaternion::identity(), {30 + s15, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        follower(c.anchorTurn, c.ownTurn);
        tick();
        EXPECT_NEAR(Vector3::distance(self->transform()->position(), {4, 1, -2}), 0, kEps);
        const Vector3 e = anchor->transform()->eulerAngles();
        EXPECT_NEAR(Mathf::DeltaAngle(e.x, c.wantEulerAfterOne.x), 0, kEps);
        EXPECT_NEAR(Mathf::DeltaAngle(e.y, c.wantEulerAfterOne.y), 0, kEps);
        EXPECT_NEAR(Mathf::DeltaAngle(e.z, c.wantEulerAfterOne.z), 0, kEps);
        EXPECT_EQ(self->transform()->rotation(), c.ownTurn) << "its own orientation is not touched";
        Object::destroyImmediate(anchor);
        Object::destroyImmediate(self);
    }
}

// The follower's rotation stays fixed, so each of the 100 frames adds the same 0.707 degrees and
// both frame times end near 70.7. Scaled by time, the 0.25 s run would turn 15 times as far. The
// tolerance is wider because rounding adds up over the frames.
TEST_F(UpdatePositionTest, TheTurnIsPerFrameWhateverTheFrameTime) {
    for (float dt : {1.0f / 60, 0.25f}) {
        SCOPED_TRACE(dt);
        follower(Quaternion::identity(), Quaternion::euler(0, 90, 0));
        tick(100, dt);
        EXPECT_NEAR(anchor->transform()->eulerAngles().y, 100 * std::sin(45 * Mathf::Deg2Rad), 0.01f);
        Object::destroyImmediate(anchor);
        Object::destroyImmediate(self);
    }
}

TEST_F(UpdatePositionTest, FollowsAMovingAnchorAndSwitchesTheirContactsOff) {
    UpdatePosition* u = follower(Quaternion::identity(), Quaternion::identity());
    (void)u;
    tick();
    // The contact switch applies to this pair of colliders and is already in place after the first
    // frame.
    EXPECT_TRUE(Physics::getIgnoreCollision(self->getComponent<Collider>(), anchor->getComponent<Collider>()));
    anchor->transform()->setPosition({-7, 3, 0});
    tick();
    EXPECT_EQ(self->transform()->position(), Vector3(-7, 3, 0));
}

// Round 0 has no anchor, round 1 no colliders on either object, and round 2 only the follower's.
// The follower's heading of 90 would turn the anchor if the component ran, so an unturned anchor
// shows that it did not.
TEST_F(UpdatePositionTest, WithoutAnAnchorOrAColliderItLogsOnceAndDoesNothing) {
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        UpdatePosition* u = follower(Quaternion::identity(), Quaternion::euler(0, 90, 0), c != 1);
        if (c == 0) u->Anchor = nullptr;
        if (c == 2) Object::destroyImmediate(anchor->getComponent<Collider>());
        tick(5);
        // Five frames yield a single error, so the check is not repeated every frame. The errors
        // are taken out here, which lets the next round count from zero.
        EXPECT_EQ(takeErrors().size(), 1u);
        EXPECT_EQ(self->transform()->position(), Vector3::zero());
        EXPECT_EQ(anchor->transform()->rotation(), Quaternion::identity());
        Object::destroyImmediate(anchor);
        Object::destroyImmediate(self);
    }
}

}  // namespace
}  // namespace flume
