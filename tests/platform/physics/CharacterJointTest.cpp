// A limb hung from a body by a CharacterJoint: it stays at its joint within its swing, lets go when
// either body leaves the world and holds again at the same rest when both are back.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterJoint.h"

namespace flume::test {
namespace {

class CharacterJointTest : public PhysicsTest {
protected:
    // A held anchor block and, hanging sideways from its right face, a bar: the joint at the face,
    // the bar's rest direction +x.
    void SetUp() override {
        anchor = box("Anchor", {0, 5, 0}, {0.4f, 0.4f, 0.4f}, 10);
        anchor->getComponent<Rigidbody>()->setIsKinematic(true);
        bar = box("Bar", {0.7f, 5, 0}, {1.0f, 0.1f, 0.1f}, 2);
        joint = bar->addComponent<CharacterJoint>();
        joint->connectedBody = anchor->getComponent<Rigidbody>();
        joint->anchor = {-0.5f, 0, 0};
        joint->axis = {1, 0, 0};
        joint->swingLimit = 30;
        joint->twistLimit = 10;
    }
    Vector3 socket() const { return anchor->transform()->transformPoint({0.2f, 0, 0}); }
    Vector3 hinge() const { return bar->transform()->transformPoint(joint->anchor); }
    float swing() const { return Vector3::angle(bar->transform()->right(), Vector3::right()); }

    GameObject* anchor = nullptr;
    GameObject* bar = nullptr;
    CharacterJoint* joint = nullptr;
};

TEST_F(CharacterJointTest, TheLimbHangsAtItsJointWithinItsSwing) {
    step(150);
    EXPECT_TRUE(joint->isHolding());
    EXPECT_LT(Vector3::distance(hinge(), socket()), 0.02f);
    EXPECT_GT(swing(), 20.0f) << "gravity swings it down";
    EXPECT_LT(swing(), 34.0f) << "as far as its limit";
}

TEST_F(CharacterJointTest, LetsGoWhileABodyIsAwayAndHoldsAgainAtTheSameRest) {
    step(50);
    anchor->setActive(false);
    step(25);
    EXPECT_FALSE(joint->isHolding());
    EXPECT_LT(bar->transform()->position().y, 4.5f) << "falls free";
    // Back as at first: held at rest where it was placed.
    bar->transform()->setPositionAndRotation({0.7f, 5, 0}, Quaternion::identity());
    bar->getComponent<Rigidbody>()->setVelocity({});
    anchor->setActive(true);
    step(150);
    EXPECT_TRUE(joint->isHolding());
    EXPECT_LT(Vector3::distance(hinge(), socket()), 0.02f);
    EXPECT_LT(swing(), 34.0f);

    // A body destroyed under the joint, or the joint itself: the world steps on.
    Object::destroy(anchor);
    step(5);
    EXPECT_FALSE(joint->isHolding());
    Object::destroy(joint);
    step(5);
}

}  // namespace
}  // namespace flume::test
