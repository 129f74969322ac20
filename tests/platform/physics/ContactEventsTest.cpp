// Trigger and collision enter events: once per entry, the right other side, seams, handlers that
// destroy things, ignored pairs, and bodies leaving and rejoining the world.
#include <gtest/gtest.h>

#include "ChannelMesh.h"
#include "PhysicsFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace flume::test {
namespace {

// Builds small scenes from the fixture's boxes and balls, advances them in steps of 0.02 s, and
// checks what the callbacks wrote to an EventLog on the objects involved. Step counts are
// therefore times: step(60) is 1.2 s of falling. Whole lists of lines are compared where order and
// the absence of extra events matter, and count() is used where an event is due twice. The later
// tests turn from events to membership, reading world().bodyCount() and casting rays to see which
// shapes the world still holds.
class ContactEventsTest : public PhysicsTest {};

// The ball starts at y = 3 and falls about 7 m in 60 steps, well below the zone's underside at
// -0.5. Comparing the full lists also proves that the many steps spent inside the zone add no
// lines.
TEST_F(ContactEventsTest, TriggerEnterAndExitOncePerEntryOnBothSides) {
    GameObject* zone = box("Zone", {0, 0, 0}, {4, 1, 4});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    auto* zoneLog = zone->addComponent<EventLog>();
    GameObject* ball = this->ball("Ball", {0, 3, 0}, 0.25f, 1);
    auto* ballLog = ball->addComponent<EventLog>();
    step(60);  // falls through the zone and below it
    EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballLog->lines, (std::vector<std::string>{"enter Zone", "exit Zone"}));

    // A second entry is a second enter.
    ball->transform()->setPosition({0, 3, 0});
    // Moving a body from code keeps its velocity, so without this the ball would start its second
    // fall at the speed it ended the first.
    ball->getComponent<Rigidbody>()->setVelocity(Vector3::zero());
    step(60);
    EXPECT_EQ(zoneLog->count("enter Ball"), 2);
    EXPECT_EQ(zoneLog->count("exit Ball"), 2);
}

// Both sides log the same landing, and each names the other. The lists are asserted before
// collisions[0] is read, since a missing event would leave nothing to index.
TEST_F(ContactEventsTest, CollisionEnterOnceWithTheOtherSideItsContactsAndRelativeVelocity) {
    GameObject* ground = this->ground();
    auto* groundLog = ground->addComponent<EventLog>();
    GameObject* crate = box("Crate", {0, 2, 0}, {1, 1, 1}, 5);
    auto* crateLog = crate->addComponent<EventLog>();
    step(150);  // lands (four corners at once) and settles
    ASSERT_EQ(crateLog->lines, (std::vector<std::string>{"collision Ground"}));
    ASSERT_EQ(groundLog->lines, (std::vector<std::string>{"collision Crate"}));
    const Collision& c = crateLog->collisions[0];
    EXPECT_EQ(c.collider, ground->getComponent<BoxCollider>());
    // ground() builds its box with mass 0 and so without a Rigidbody; the collider is the only
    // handle on that side.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_GE(c.contactCount(), 1);
    for (const ContactPoint& p : c.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // towards the crate
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_EQ(p.thisCollider, crate->getComponent<BoxCollider>());
    }
    // It fell 1.5 m: about 5.4 m/s, the ground coming up at it.
    EXPECT_NEAR(c.relativeVelocity.y, 5.4f, 0.3f);
    // The same contact from the ground's side: the normal and the relative velocity both change
    // sign, and the crate does have a Rigidbody to report.
    const Collision& g = groundLog->collisions[0];
    EXPECT_EQ(g.rigidbody, crate->getComponent<Rigidbody>());
    EXPECT_EQ(g.gameObject, crate);
    EXPECT_NEAR(g.relativeVelocity.y, -5.4f, 0.3f);
    EXPECT_NEAR(g.contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(ContactEventsTest, ASeamBetweenMeshSectionsOfOneObjectIsNoNewEntry) {
    // Two sections of a track on one object, and two trigger boxes making one volume.
    GameObject* track = make("Track");
    auto* a = track->addComponent<MeshCollider>();
    a->mesh = gridMesh(-5, 0, 10, 10);
    auto* b = track->addComponent<MeshCollider>();
    b->mesh = gridMesh(-5, 10, 10, 10);
    auto* trackLog = track->addComponent<EventLog>();
    GameObject* gate = make("Gate");
    // Each box is 1.2 long, so they span z = 10.4 to 11.6 and 11.4 to 12.6. The 0.2 overlap means
    // the sled touches the second before it leaves the first, and the pair must count as one
    // visit.
    for (float z : {11.0f, 12.0f}) {
        auto* t = gate->addComponent<BoxCollider>();
        t->isTrigger = true;
        t->center = {0, 0.5f, z};
        t->size = {4, 1, 1.2f};
    }
    auto* gateLog = gate->addComponent<EventLog>();
    GameObject* sled = box("Sled", {0, 0.2f, 5}, {1, 0.4f, 1}, 10);
    auto* rb = sled->getComponent<Rigidbody>();
    auto ice = std::make_shared<PhysicMaterial>();
    ice->friction = 0;
    sled->getComponent<BoxCollider>()->material = ice;
    // Sled and both sections share the frictionless material, so the sled keeps its speed across
    // the seam.
    a->material = b->material = ice;
    // At 4 m/s for 3 s the sled covers about 12 m, from z = 5 to near 17. Its rear clears the gate
    // once its centre passes 13.1, so the check at 14 leaves room and the exit is due by then.
    rb->setVelocity({0, 0, 4});
    step(150);
    EXPECT_GT(sled->transform()->position().z, 14.0f);
    EXPECT_EQ(trackLog->lines, (std::vector<std::string>{"collision Sled"}));
    EXPECT_EQ(gateLog->lines, (std::vector<std::string>{"enter Sled", "exit Sled"}));
}

// The coins sit at x = -0.3 and 0.3, mirrored about the ball's path, so it reaches both in the
// same step. The second event is then still to be delivered when the first handler destroys
// something.
TEST_F(ContactEventsTest, TwoCoinsInOneStepBothCountAndAHandlerMayDestroyEitherSide) {
    enum class Destroy { Other, OtherNow, SelfNow };
    for (Destroy how : {Destroy::Other, Destroy::OtherNow, Destroy::SelfNow}) {
        GameObject* rider = ball("Rider", {0, 3, 0}, 0.5f, 1);
        for (float x : {-0.3f, 0.3f}) {
            GameObject* coin = box("Coin", {x, 0, 0}, {0.5f, 0.5f, 0.5f});
            coin->getComponent<BoxCollider>()->isTrigger = true;
            coin->addComponent<EventLog>();
        }
        auto* log = rider->addComponent<EventLog>();
        int coins = 0;
        // Tells whether the rider still exists after the handler may have destroyed it; the raw
        // pointer could not be tested for that.
        Ref<GameObject> riderRef(rider);
        log->onEnter = [&](Collider& other) {
            ++coins;
            if (how == Destroy::Other) Object::destroy(other.gameObject());
            if (how == Destroy::OtherNow) Object::destroyImmediate(other.gameObject());
            if (how == Destroy::SelfNow && riderRef) Object::destroyImmediate(riderRef.get());
        };
        step(60);
        // Once the rider has destroyed itself on the first coin, the second coin's event must not
        // reach it, so the count stops at 1.
        EXPECT_EQ(coins, how == Destroy::SelfNow ? 1 : 2) << int(how);
        EXPECT_TRUE(GameObject::find("Coin") == nullptr || how == Destroy::SelfNow);
        // SelfNow leaves the two coins and no rider; the other ways leave the rider alone.
        EXPECT_EQ(world().bodyCount(), how == Destroy::SelfNow ? 2u : 1u) << int(how);
        if (riderRef) Object::destroyImmediate(riderRef.get());
        while (GameObject* c = GameObject::find("Coin")) Object::destroyImmediate(c);
        // Each way of destroying must start from an empty world, or leftovers would upset the next
        // round's counts.
        EXPECT_EQ(world().bodyCount(), 0u);
    }
}

// The crate starts exactly on the floor, whose top is y = 0, and that first touch is one of the
// two collisions counted at the end.
TEST_F(ContactEventsTest, IgnoredPairsPassThroughUntilTheIgnoreIsLifted) {
    GameObject* floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1);
    auto* log = crate->addComponent<EventLog>();
    step(150);  // asleep by now
    ASSERT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    ASSERT_TRUE(crate->getComponent<Rigidbody>()->isSleeping());
    auto* a = crate->getComponent<BoxCollider>();
    auto* b = floor->getComponent<BoxCollider>();
    // Ignoring the pair has to wake the sleeping crate as well, or it would hang where it rested.
    // In the 20 steps that follow it drops about 0.8 m, from 0.5 to below 0.
    Physics::ignoreCollision(a, b);
    EXPECT_TRUE(Physics::getIgnoreCollision(b, a));
    step(20);
    EXPECT_LT(crate->transform()->position().y, 0.0f);  // falling through
    Physics::ignoreCollision(a, b, false);
    EXPECT_FALSE(Physics::getIgnoreCollision(a, b));
    // Lifted clear of the floor before the next step, so that contact begins anew. The 1.5 m fall
    // takes about 0.55 s of the 1.2 s stepped.
    crate->transform()->setPosition({0, 2, 0});
    crate->getComponent<Rigidbody>()->setVelocity(Vector3::zero());
    step(60);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(log->count("collision Floor"), 2);
}

// A shape on a layer that touches no body (a camera's stand-in for the scenery): bodies fall
// through it and pass its triggers unseen, while queries still hit it.
TEST_F(ContactEventsTest, IgnoredLayersPassThroughEachOtherButQueriesSeeThem) {
    constexpr int kScenery = 9;
    Physics::ignoreLayerCollision(kScenery, 0);
    // Asked with the layers the other way round: the ignore holds for the pair in either order.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(0, kScenery));
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(0, 0));
    GameObject* shelf = box("Shelf", {0, 2, 0}, {4, 0.2f, 4});
    shelf->layer = kScenery;
    GameObject* gate = box("Gate", {0, 1, 0}, {4, 0.5f, 4});
    gate->layer = kScenery;
    gate->getComponent<BoxCollider>()->isTrigger = true;
    box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* crate = box("Crate", {0, 3, 0}, {1, 1, 1}, 1);
    auto* log = crate->addComponent<EventLog>();
    step(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f) << "fell through the shelf onto the floor";
    EXPECT_EQ(log->lines, std::vector<std::string>{"collision Floor"});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit, 10, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    // From y = 5 the ray meets the shelf's top at 2.1, before the crate resting below with its top
    // at 1.
    EXPECT_EQ(hit.collider->gameObject(), shelf);
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 2.5f, 1 << 0, QueryTriggerInteraction::Ignore)) << "masked out";
}

TEST_F(ContactEventsTest, DeactivatedObjectsLeaveTheWorldAndComeBack) {
    GameObject* parent = make("Parent");
    GameObject* wall = box("Wall", {0, 0, 5}, {4, 4, 1});
    wall->transform()->setParent(parent->transform());
    GameObject* crate = box("Crate", {5, 0, 0}, {1, 1, 1}, 1);
    crate->getComponent<Rigidbody>()->useGravity = false;
    // A collider and the Rigidbody on its object make one body, so wall and crate count as two.
    EXPECT_EQ(world().bodyCount(), 2u);
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 10));

    // The wall itself is never switched off; it must leave because its parent does. No step runs
    // in this test, so counts and rays have to reflect each change at once.
    parent->setActive(false);
    crate->setActive(false);
    EXPECT_EQ(world().bodyCount(), 0u);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 10));

    parent->setActive(true);
    crate->setActive(true);
    EXPECT_EQ(world().bodyCount(), 2u);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider, wall->getComponent<BoxCollider>());

    // A disabled collider is out; removing the Rigidbody leaves its collider static.
    crate->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(world().bodyCount(), 2u);  // the Rigidbody stays, with no shape
    crate->getComponent<BoxCollider>()->setEnabled(true);
    Object::destroyImmediate(crate->getComponent<Rigidbody>());
    // The count holds because the collider, left without its Rigidbody, still has a body of its
    // own.
    EXPECT_EQ(world().bodyCount(), 2u);
    EXPECT_EQ(crate->getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(ContactEventsTest, SceneUnloadLeavesNoBodies) {
    auto& scenes = SceneManager::get();
    // The builder runs on each load, so the second load of Course makes fresh objects. Ground,
    // crate and zone give three bodies.
    scenes.registerScene("Course", [](Scene&) {
        GameObject::create("Ground")->addComponent<BoxCollider>()->size = {50, 1, 50};
        GameObject* crate = GameObject::create("Crate");
        crate->transform()->setPosition({0, 3, 0});
        crate->addComponent<BoxCollider>();
        crate->addComponent<Rigidbody>();
        GameObject* zone = GameObject::create("Zone");
        zone->addComponent<SphereCollider>()->isTrigger = true;
    });
    scenes.registerScene("Empty", [](Scene&) {});
    scenes.loadSceneNow("Course");
    step(30);
    EXPECT_EQ(world().bodyCount(), 3u);
    scenes.loadSceneNow("Empty");
    step();
    EXPECT_EQ(world().bodyCount(), 0u);
    // Three again, not more: nothing from the first load lingers beside the new objects.
    scenes.loadSceneNow("Course");
    step(30);
    EXPECT_EQ(world().bodyCount(), 3u);
}

}  // namespace
}  // namespace flume::test
