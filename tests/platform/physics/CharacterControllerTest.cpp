// The character controller: standing on walkable slopes, sliding down steep ones, climbing low
// steps, stopping at high ones and walls, grounded or not, and its contact reports.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"

namespace flume::test {
namespace {

// Runs a character the way a game does: on the ground it takes the input as its velocity, gravity
// pulls it down at all times, and each frame it moves by velocity times the frame time.
class Walker : public Behaviour {
public:
    Vector3 input;
    Vector3 velocity;
    std::vector<ControllerColliderHit> hits;
    CharacterController* cc = nullptr;

protected:
    void update() override {
        if (cc->isGrounded()) velocity = input;
        velocity.y -= 20 * Time::deltaTime();
        cc->move(velocity * Time::deltaTime());
    }
    void onControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
};

class CharacterControllerTest : public PhysicsTest {
protected:
    Walker* walker(Vector3 feet) {
        GameObject* go = make("Walker");
        go->transform()->setPosition(feet);
        auto* cc = go->addComponent<CharacterController>();
        cc->center = {0, 1, 0};
        auto* w = go->addComponent<Walker>();
        w->cc = cc;
        return w;
    }
};

TEST_F(CharacterControllerTest, StandsOnWalkableGroundAndSlidesDownSteepGround) {
    struct Case {
        float slopeDeg;
        bool slides;
    };
    for (const Case c : {Case{0, false}, Case{30, false}, Case{44, false}, Case{60, true}}) {
        // A wide slab tilted about x: its surface rises towards -z.
        GameObject* slope = box("Slope", {0, 0, 0}, {20, 1, 20}, 0, Quaternion::euler(c.slopeDeg, 0, 0));
        Walker* w = walker({0, 2, 0});
        step(50);  // lands
        ASSERT_TRUE(w->cc->isGrounded()) << c.slopeDeg;
        const Vector3 landed = w->transform()->position();
        step(100);
        const Vector3 now = w->transform()->position();
        EXPECT_TRUE(w->cc->isGrounded()) << c.slopeDeg;
        if (c.slides) {
            EXPECT_LT(now.y, landed.y - 0.2f) << c.slopeDeg;
            EXPECT_GT(now.z, landed.z + 0.1f) << c.slopeDeg;  // downhill
        } else {
            EXPECT_NEAR(now.y, landed.y, 0.005f) << c.slopeDeg;
            EXPECT_NEAR(now.z, landed.z, 0.005f) << c.slopeDeg;
        }
        Object::destroyImmediate(slope);
        Object::destroyImmediate(w->gameObject());
    }
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToTheStepOffsetAndStopsAtHigherOnes) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    for (const Case c : {Case{0.2f, true}, Case{0.5f, false}}) {
        GameObject* floor = ground();
        GameObject* ledge = box("Ledge", {6, c.stepHeight / 2, 0}, {8, c.stepHeight, 4});
        Walker* w = walker({0, 0, 0});
        step(10);
        w->input = {3, 0, 0};
        step(100);
        const Vector3 p = w->transform()->position();
        if (c.climbs) {
            EXPECT_GT(p.x, 4.0f);
            EXPECT_NEAR(p.y, c.stepHeight, 0.1f);
            EXPECT_TRUE(w->cc->isGrounded());
        } else {
            // Against the ledge: within a skin width of its face (the lifted try of the step may
            // close the gap), never into it.
            EXPECT_LE(p.x, 1.5f + 1e-3f);
            EXPECT_GE(p.x, 1.5f - w->cc->skinWidth - 0.01f);
            EXPECT_NEAR(p.y, 0.0f, 0.1f);
            EXPECT_TRUE(any(w->cc->collisionFlags() & CollisionFlags::Sides));
        }
        Object::destroyImmediate(floor);
        Object::destroyImmediate(ledge);
        Object::destroyImmediate(w->gameObject());
    }
}

TEST_F(CharacterControllerTest, ReportsEachColliderTouchedAndIsNotGroundedInTheAir) {
    GameObject* floor = ground();
    GameObject* wall = box("Wall", {3, 1, 0}, {1, 2, 10});
    Walker* w = walker({0, 1, 0});
    EXPECT_FALSE(w->cc->isGrounded());
    step();
    EXPECT_FALSE(w->cc->isGrounded());  // in the air
    EXPECT_LT(w->cc->velocity().y, 0.0f);
    step(60);
    EXPECT_TRUE(w->cc->isGrounded());
    w->hits.clear();
    w->input = {2, 0, 0};
    step(100);
    // Stopped by the wall a skin width short of it.
    EXPECT_NEAR(w->transform()->position().x, 2.5f - 0.5f - w->cc->skinWidth, 0.02f);
    bool sawWall = false, sawFloor = false;
    for (const auto& h : w->hits) {
        if (h.collider == wall->getComponent<BoxCollider>()) {
            sawWall = true;
            EXPECT_NEAR(h.normal.x, -1.0f, 1e-3f);
            EXPECT_NEAR(h.point.x, 2.5f, 1e-3f);
            EXPECT_GT(h.moveDirection.x, 0.99f);
            EXPECT_EQ(h.gameObject, wall);
            EXPECT_EQ(h.controller, w->cc);
        }
        if (h.collider == floor->getComponent<BoxCollider>()) {
            sawFloor = true;
            EXPECT_NEAR(h.normal.y, 1.0f, 1e-3f);
        }
    }
    EXPECT_TRUE(sawWall);
    EXPECT_TRUE(sawFloor);

    // A frame's report names each collider once.
    w->hits.clear();
    step();
    int wallReports = 0;
    for (const auto& h : w->hits) wallReports += h.collider == wall->getComponent<BoxCollider>();
    EXPECT_EQ(wallReports, 1);
}

}  // namespace
}  // namespace flume::test
