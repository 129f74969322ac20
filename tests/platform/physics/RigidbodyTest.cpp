// Rigidbody behaviour: force modes, explosions, frozen axes, kinematic switching, moves from code.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace flume::test {
namespace {

class RigidbodyTest : public PhysicsTest {};

// A floating body with no collider and no gravity, so that only the push moves it.
Rigidbody* floating(GameObject* go, float mass) {
    auto* rb = go->addComponent<Rigidbody>();
    rb->mass = mass;
    rb->useGravity = false;
    rb->angularDrag = 0;
    return rb;
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirOwnRule) {
    struct Case {
        ForceMode mode;
        RigidbodyConstraints constraints;
        Vector3 expected;  // velocity after one step of a push (2, 0, 4) on 2 kg
    };
    const Case cases[] = {
        {ForceMode::Force, RigidbodyConstraints::None, {2 * 0.02f / 2, 0, 4 * 0.02f / 2}},
        {ForceMode::Acceleration, RigidbodyConstraints::None, {2 * 0.02f, 0, 4 * 0.02f}},
        {ForceMode::Impulse, RigidbodyConstraints::None, {1, 0, 2}},
        {ForceMode::VelocityChange, RigidbodyConstraints::None, {2, 0, 4}},
        {ForceMode::VelocityChange, RigidbodyConstraints::FreezePositionX, {0, 0, 4}},
    };
    for (const Case& c : cases) {
        GameObject* go = make("Body");
        Rigidbody* rb = floating(go, 2);
        rb->constraints = c.constraints;
        step();
        rb->addForce({2, 0, 4}, c.mode);
        step();
        EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-5f) << int(c.mode);
        EXPECT_NEAR(rb->velocity().z, c.expected.z, 1e-5f) << int(c.mode);
        // A force acts over one step only.
        step();
        EXPECT_NEAR(rb->velocity().z, c.expected.z, 1e-5f) << int(c.mode);
        Object::destroyImmediate(go);
    }
}

TEST_F(RigidbodyTest, ExplosionPushesAwayFromTheCentreFallingOffToTheRadius) {
    struct Case {
        Vector3 body;
        float upwards;
        Vector3 expectedDv;  // force 100 over one step on 1 kg: 2 m/s at the centre
    };
    const float full = 100 * 0.02f;
    const Case cases[] = {
        {{2, 0, 0}, 0, {full * 0.8f, 0, 0}},                          // a fifth of the radius out
        {{0, 0, -5}, 0, {0, 0, -full * 0.5f}},                        // half way
        {{0, 7.5f, 0}, 0, {0, full * 0.25f, 0}},                      // three quarters
        {{10, 0, 0}, 0, {0, 0, 0}},                                   // at the radius
        {{0, 0, 12}, 0, {0, 0, 0}},                                   // beyond
        {{0, 0, 0}, 0, {0, 0, 0}},                                    // at the centre
        {{3, 0, 0}, 4, {full * 0.5f * 0.6f, full * 0.5f * 0.8f, 0}},  // centre lowered by 4: 5 away, lifted
    };
    for (const Case& c : cases) {
        GameObject* go = make("Body");
        go->transform()->setPosition(c.body);
        Rigidbody* rb = floating(go, 1);
        rb->addExplosionForce(100, {0, 0, 0}, 10, c.upwards);
        step();
        Vector3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.expectedDv.x, 1e-4f) << c.body.x << "," << c.body.y << "," << c.body.z;
        EXPECT_NEAR(v.y, c.expectedDv.y, 1e-4f) << c.body.x << "," << c.body.y << "," << c.body.z;
        EXPECT_NEAR(v.z, c.expectedDv.z, 1e-4f) << c.body.x << "," << c.body.y << "," << c.body.z;
        Object::destroyImmediate(go);
    }
}

TEST_F(RigidbodyTest, RigidbodyAddedToAStaticObstacleTakesTheExplosionAtOnce) {
    ground();
    GameObject* obstacle = box("Obstacle", {0, 0.5f, 0}, {1, 1, 1});
    step(5);
    EXPECT_EQ(obstacle->getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    auto* rb = obstacle->addComponent<Rigidbody>();
    EXPECT_EQ(obstacle->getComponent<BoxCollider>()->attachedRigidbody(), rb);
    // The push comes from below the centre of mass: up and away.
    rb->addExplosionForce(1000, {-1, 0, 0}, 100);
    step();
    EXPECT_GT(rb->velocity().x, 5.0f);
    EXPECT_GT(rb->velocity().y, 1.0f);
    step(10);
    EXPECT_GT(obstacle->transform()->position().x, 1.0f);
    EXPECT_EQ(world().bodyCount(), 2u);
}

TEST_F(RigidbodyTest, KinematicHoldsAndReleasesBothWays) {
    ground();
    GameObject* go = box("Rider", {0, 3, 0}, {1, 0.4f, 1}, 70);
    auto* rb = go->getComponent<Rigidbody>();
    rb->setIsKinematic(true);
    // Held, and turned from code as the rider is while a countdown runs: it stays in place.
    for (int i = 0; i < 50; ++i) {
        Vector3 e = go->transform()->eulerAngles();
        go->transform()->setEulerAngles({e.x, e.y + 60 * kStep, e.z});
        step();
    }
    EXPECT_NEAR(go->transform()->position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 60.0f, 0.01f);

    // A body made held before it ever entered the world (a scene build) is held too.
    engine->beginBatch();
    GameObject* built = box("Built", {5, 3, 0}, {1, 1, 1}, 1);
    built->getComponent<Rigidbody>()->setIsKinematic(true);
    engine->endBatch();
    step(20);
    EXPECT_NEAR(built->transform()->position().y, 3.0f, 1e-5f);
    Object::destroyImmediate(built);

    // Released: it falls from rest (no spin left over from the turning) and lands on the ground.
    rb->setIsKinematic(false);
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
    step();
    EXPECT_LT(go->transform()->position().y, 3.0f);
    EXPECT_LT(rb->angularVelocity().magnitude(), 1e-4f);
    step(100);
    EXPECT_NEAR(go->transform()->position().y, 0.2f, 0.02f);

    // Held again in mid-air it stays there; released again it falls again.
    go->transform()->setPosition({0, 2, 0});
    rb->setIsKinematic(true);
    step(20);
    EXPECT_NEAR(go->transform()->position().y, 2.0f, 1e-5f);
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    rb->setIsKinematic(false);
    step(100);
    EXPECT_NEAR(go->transform()->position().y, 0.2f, 0.02f);
    EXPECT_EQ(world().bodyCount(), 2u);
}

TEST_F(RigidbodyTest, MovingTheObjectFromCodeKeepsTheVelocity) {
    GameObject* go = make("Body");
    Rigidbody* rb = floating(go, 1);
    rb->setVelocity({0, 0, 5});
    step(10);
    EXPECT_NEAR(go->transform()->position().z, 1.0f, 1e-4f);
    go->transform()->setPosition({10, 0, 0});
    go->transform()->setEulerAngles({0, 90, 0});
    step();
    EXPECT_NEAR(go->transform()->position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(go->transform()->position().z, 0.1f, 1e-4f);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-5f);
}

TEST_F(RigidbodyTest, GravityDragAndFrozenRotation) {
    GameObject* a = make("Falling");
    auto* ra = a->addComponent<Rigidbody>();
    GameObject* b = make("Floating");
    auto* rbb = b->addComponent<Rigidbody>();
    rbb->useGravity = false;
    rbb->drag = 1;
    rbb->setVelocity({10, 0, 0});
    rbb->constraints = RigidbodyConstraints::FreezeRotation;
    rbb->setAngularVelocity({0, 3, 0});
    step(50);
    EXPECT_NEAR(ra->velocity().y, -9.81f, 1e-3f);
    // v / (1 + drag dt) each step: 10 / 1.02^50.
    EXPECT_NEAR(rbb->velocity().x, 10.0f / std::pow(1.02f, 50.0f), 1e-3f);
    EXPECT_NEAR(b->transform()->eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(Physics::gravity(), (Vector3{0, -9.81f, 0}));

    // A new gravity reaches every body, also one asleep on the ground.
    GameObject* floor = box("Floor", {0, -20.5f, 0}, {10, 1, 10});
    GameObject* crate = box("Crate", {0, -19.5f, 0}, {1, 1, 1}, 1);
    step(150);
    ASSERT_TRUE(crate->getComponent<Rigidbody>()->isSleeping());
    Physics::setGravity({0, 9.81f, 0});
    step(25);
    EXPECT_GT(crate->transform()->position().y, -18.5f);  // 1.2 m up in half a second
    (void)floor;
}

}  // namespace
}  // namespace flume::test
