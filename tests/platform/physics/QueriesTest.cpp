// Ray, sphere and overlap queries; materials; bodies made of colliders on child objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ChannelMesh.h"
#include "PhysicsFixture.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace flume::test {
namespace {

class QueriesTest : public PhysicsTest {};

TEST_F(QueriesTest, RaysAndSphereCastsFindTheNearestColliderTheyMaySee) {
    GameObject* near = box("Near", {0, 0, 5}, {2, 2, 2});
    GameObject* far = box("Far", {0, 0, 10}, {2, 2, 2});
    GameObject* zone = box("Zone", {0, 0, 2}, {2, 2, 1});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    GameObject* hidden = box("Hidden", {0, 0, 3}, {2, 2, 0.5f});
    hidden->layer = 2;  // the layer rays skip by default
    GameObject* offside = ball("Offside", {1.6f, 0, 7.5f}, 0.5f);

    struct Case {
        const char* name;
        Vector3 origin, direction;
        float radius;  // 0: a ray
        QueryTriggerInteraction triggers;
        GameObject* expected;
        float distance;
    };
    using Q = QueryTriggerInteraction;
    const Case cases[] = {
        {"ray, triggers seen", {0, 0, 0}, {0, 0, 1}, 0, Q::UseGlobal, zone, 1.5f},
        {"ray, triggers ignored", {0, 0, 0}, {0, 0, 2}, 0, Q::Ignore, near, 4},
        {"ray from inside the near box", {0, 0, 6.5f}, {0, 0, 1}, 0, Q::Ignore, far, 2.5f},
        {"ray missing everything", {0, 5, 0}, {0, 0, 1}, 0, Q::UseGlobal, nullptr, 0},
        {"ray too short", {0, 0, 0}, {0, 0, 1}, -1, Q::Ignore, nullptr, 0},
        {"sphere cast brushing the ball", {0.8f, 0, 6.5f}, {0, 0, 1}, 0.35f, Q::Ignore, offside, 0.713f},
        {"sphere cast", {0, 0, 0}, {0, 0, 1}, 0.5f, Q::Ignore, near, 3.5f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = c.radius > 0 ? Physics::sphereCast(c.origin, c.radius, c.direction, hit, 20,
                                                        Physics::DefaultRaycastLayers, c.triggers)
                                  : Physics::raycast(c.origin, c.direction, hit, c.radius < 0 ? 3 : 20,
                                                     Physics::DefaultRaycastLayers, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.name;
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject(), c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.name;
        EXPECT_EQ(hit.transform, c.expected->transform()) << c.name;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 20, Physics::AllLayers, Q::Ignore));
    EXPECT_EQ(hit.collider->gameObject(), hidden);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 2.75f, 1e-4f);
    (void)far;
}

// Sphere casts against a triangle mesh are solved by the engine itself; Bullet's own sweep of the
// same world is the reference: the same hits, within its few millimetres of tolerance, and a start
// Bullet sees touching the mesh is one the cast reports.
TEST_F(QueriesTest, SphereCastsThroughATriangleMeshAgreeWithBullet) {
    Channel ch;
    ch.length = 60;
    ch.along = 60;
    GameObject* channel = make("Channel");
    channel->transform()->setPositionAndRotation({3, -1, 2}, Quaternion::euler(0, 20, 0));
    channel->addComponent<MeshCollider>()->mesh = ch.mesh();
    box("Block", {3, 0.5f, 20}, {1, 1, 1});
    step();

    std::uint32_t seed = 7;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    int hits = 0, touches = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 from{next(-2, 8), next(-3, 3), next(0, 50)};
        const Vector3 to = from + Vector3{next(-4, 4), next(-3, 3), next(-8, 8)};
        const float radius = next(0.05f, 1.0f);
        const float len = Vector3::distance(from, to);
        if (len < 0.01f) continue;
        RaycastHit hit;
        bool touching = false;
        const bool found = world().sphereCast(from, radius, to - from, &hit, len, Physics::DefaultRaycastLayers,
                                              QueryTriggerInteraction::Ignore, &touching);

        btSphereShape sphere(radius);
        struct Reference : btCollisionWorld::ClosestConvexResultCallback {
            using ClosestConvexResultCallback::ClosestConvexResultCallback;
            bool touching = false;
            bool needsCollision(btBroadphaseProxy*) const override { return true; }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool world) override {
                if (r.m_hitFraction <= 0) {
                    touching = true;
                    return m_closestHitFraction;
                }
                return ClosestConvexResultCallback::addSingleResult(r, world);
            }
        } ref(detail::toBt(from), detail::toBt(to));
        world().impl().world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), detail::toBt(from)),
                                             btTransform(btQuaternion::getIdentity(), detail::toBt(to)), ref, 0);
        if (ref.touching) {
            EXPECT_TRUE(touching) << "case " << i;
            ++touches;
        }
        // Bullet reports no start it moves away from; the engine's cast does, and the sphere is then
        // truly in touch. From a clear start both find the same first touch.
        if (touching) {
            EXPECT_FALSE(world().overlapSphere(from, radius * 1.01f, Physics::DefaultRaycastLayers,
                                               QueryTriggerInteraction::Ignore)
                             .empty())
                << "case " << i;
            continue;
        }
        const auto touchesAt = [&](float d, float r) {
            return !world()
                        .overlapSphere(from + (to - from) * (d / len), r, Physics::DefaultRaycastLayers,
                                       QueryTriggerInteraction::Ignore)
                        .empty();
        };
        if (!ref.hasHit()) {
            // Bullet's sweep now and then misses a graze or a pass through a thin wall; a touch
            // the engine's cast finds where Bullet's finds none must be one.
            if (found) {
                EXPECT_FALSE(touchesAt(hit.distance - 0.01f, radius)) << "case " << i;
                EXPECT_TRUE(touchesAt(hit.distance + 0.01f, radius * 1.01f)) << "case " << i;
            }
            continue;
        }
        ASSERT_TRUE(found) << "case " << i;
        ++hits;
        EXPECT_NEAR(hit.distance, ref.m_closestHitFraction * len, 0.005f) << "case " << i;
        EXPECT_NEAR(Vector3::distance(hit.point, detail::fromBt(ref.m_hitPointWorld)), 0, 0.05f) << "case " << i;
        EXPECT_GT(Vector3::dot(hit.normal, detail::fromBt(ref.m_hitNormalWorld).normalized()), 0.99f) << "case " << i;
        EXPECT_EQ(hit.collider->gameObject(),
                  static_cast<detail::PhysicsBody*>(ref.m_hitCollisionObject->getUserPointer())
                      ->collider(0)
                      ->gameObject())
            << "case " << i;
    }
    // The cases reach every kind of answer.
    EXPECT_GT(hits, 100);
    EXPECT_GT(touches, 50);
}

TEST_F(QueriesTest, OverlapSphereListsEachColliderOnce) {
    GameObject* two = make("Two");
    two->addComponent<BoxCollider>()->center = {-0.5f, 0, 0};
    two->addComponent<BoxCollider>()->center = {0.5f, 0, 0};
    two->addComponent<Rigidbody>()->useGravity = false;
    box("Wall", {0, 0, 1.2f}, {4, 4, 1});
    box("Away", {10, 0, 0}, {1, 1, 1});
    auto found = Physics::overlapSphere({0, 0, 0}, 1.0f);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject()->name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Two", "Two", "Wall"}));
    EXPECT_NE(found[0], found[1]);
}

TEST_F(QueriesTest, AnisotropicFrictionSlidesAlongTheKeelAndGripsAcrossIt) {
    // A slab tilted 20 degrees about x: downhill is +z. The sled's keel runs along its own z.
    auto keel = std::make_shared<PhysicMaterial>();
    keel->friction = 0.6f;
    keel->anisotropicFriction = {1, 1, 0.02f};
    struct Case {
        float heading;  // the sled's turn about y
        bool slides;
    };
    for (const Case c : {Case{0, true}, Case{90, false}}) {
        GameObject* slope = box("Slope", {0, 0, 0}, {40, 1, 40}, 0, Quaternion::euler(20, 0, 0));
        GameObject* sled = make("Sled");
        sled->transform()->setPositionAndRotation({0, 1, 0}, Quaternion::euler(20, c.heading, 0));
        auto* bc = sled->addComponent<BoxCollider>();
        bc->size = {0.8f, 0.3f, 0.8f};
        bc->material = keel;
        auto* rb = sled->addComponent<Rigidbody>();
        rb->constraints = RigidbodyConstraints::FreezeRotation;
        step(25);
        const float z0 = sled->transform()->position().z;
        step(50);
        const float moved = sled->transform()->position().z - z0;
        if (c.slides)
            EXPECT_GT(moved, 2.0f) << c.heading;
        else
            EXPECT_LT(moved, 0.05f) << c.heading;
        Object::destroyImmediate(slope);
        Object::destroyImmediate(sled);
    }
}

TEST_F(QueriesTest, CollidersOnChildrenMoveWithTheBodyAbove) {
    GameObject* rider = make("Rider");
    rider->transform()->setPosition({0, 5, 0});
    GameObject* seat = make("Seat", rider->transform());
    seat->transform()->setLocalPosition({0, -1, 0});
    seat->addComponent<SphereCollider>()->radius = 0.5f;
    GameObject* sensor = make("Sensor", rider->transform());
    auto* sc = sensor->addComponent<SphereCollider>();
    sc->isTrigger = true;
    sc->radius = 0.2f;
    auto* rb = rider->addComponent<Rigidbody>();
    EXPECT_EQ(seat->getComponent<SphereCollider>()->attachedRigidbody(), rb);
    EXPECT_EQ(sc->attachedRigidbody(), rb);
    GameObject* floor = ground();
    auto* log = floor->addComponent<EventLog>();
    auto* riderLog = rider->addComponent<EventLog>();
    step(150);
    // The seat lands, the rider's own object a metre above it, the sensor with them.
    EXPECT_NEAR(rider->transform()->position().y, 1.5f, 0.02f);
    EXPECT_NEAR(seat->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(sensor->transform()->position().y, 1.5f, 0.02f);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"collision Rider"}));
    // The Rigidbody's object hears of its child collider's contact; its own trigger never fires on it.
    EXPECT_EQ(riderLog->lines, (std::vector<std::string>{"collision Ground"}));
    EXPECT_EQ(world().bodyCount(), 3u);

    // The seat moved down against the rider (as an animation would): the rider rises on it.
    seat->transform()->setLocalPosition({0, -1.5f, 0});
    step(50);
    EXPECT_NEAR(rider->transform()->position().y, 2.0f, 0.02f);
    EXPECT_NEAR(seat->transform()->position().y, 0.5f, 0.02f);
    // A loose collider put under the rider becomes part of its body.
    GameObject* bag = box("Bag", {3, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    bag->transform()->setParent(rider->transform());
    step();
    EXPECT_EQ(bag->getComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_EQ(world().bodyCount(), 3u);
}

TEST_F(QueriesTest, ACharacterControllerEntersTriggersAndBlocksBodies) {
    ground();
    GameObject* zone = box("Zone", {3, 1, 0}, {1, 2, 4});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    auto* zoneLog = zone->addComponent<EventLog>();
    GameObject* walker = make("Walker");
    auto* cc = walker->addComponent<CharacterController>();
    cc->center = {0, 1, 0};
    GameObject* crate = box("Crate", {0, 4, 0}, {0.5f, 0.5f, 0.5f}, 1);
    for (int i = 0; i < 100; ++i) {
        cc->move({0.05f, -0.05f, 0});
        step();
    }
    EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"enter Walker", "exit Walker"}));
    // The crate fell on the controller's head and slid off, never through it.
    EXPECT_TRUE(crate->transform()->position().y < 0.5f || crate->transform()->position().y > 2.0f);
}

// Fields and placements set from code after the collider joined the world, and after steps in
// which nothing changed, reach the body: a move before the next query, a field by the next step.
TEST_F(QueriesTest, ChangesFromCodeReachTheBody) {
    GameObject* b = box("Box", {0, 0, 0}, {2, 2, 2});
    GameObject* s = ball("Ball", {10, 0, 0}, 0.5f);
    auto* bc = b->getComponent<BoxCollider>();
    auto* sc = s->getComponent<SphereCollider>();
    const struct {
        const char* change;
        std::function<void()> apply;
        Collider* collider;
        Vector3 min, max;
        bool move;
    } cases[] = {
        {"box size", [&] { bc->size = {4, 2, 2}; }, bc, {-2, -1, -1}, {2, 1, 1}, false},
        {"box centre", [&] { bc->center = {0, 1, 0}; }, bc, {-2, 0, -1}, {2, 2, 1}, false},
        {"box moved", [&] { b->transform()->setPosition({0, 0, 3}); }, bc, {-2, 0, 2}, {2, 2, 4}, true},
        {"sphere radius", [&] { sc->radius = 1.5f; }, sc, {8.5f, -1.5f, -1.5f}, {11.5f, 1.5f, 1.5f}, false},
        {"sphere centre", [&] { sc->center = {0, 0, 1}; }, sc, {8.5f, -1.5f, -0.5f}, {11.5f, 1.5f, 2.5f}, false},
        {"ball moved", [&] { s->transform()->setPosition({10, 2, 0}); }, sc, {8.5f, 0.5f, -0.5f}, {11.5f, 3.5f, 2.5f}, true},
    };
    for (const auto& c : cases) {
        tick(3);  // steps in which nothing changes
        c.apply();
        if (c.move)
            Physics::raycast({0, 50, 0}, Vector3::down());  // any query sees a move
        else
            step();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(c.collider->boundsMin()[axis], c.min[axis], 0.05f) << c.change << " axis " << axis;
            EXPECT_NEAR(c.collider->boundsMax()[axis], c.max[axis], 0.05f) << c.change << " axis " << axis;
        }
    }
    // Made a trigger: rays that skip triggers pass through it from then on.
    const Vector3 above{0, 50, 3};
    EXPECT_TRUE(Physics::raycast(above, Vector3::down(), 100, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    tick(3);
    bc->isTrigger = true;
    step();
    EXPECT_FALSE(Physics::raycast(above, Vector3::down(), 100, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
}

// In a world of many bodies each step reads the fields of a window of them in turn: a change on any
// one still arrives within a few steps, wherever it stands in the world's order.
TEST_F(QueriesTest, AFieldChangeInAWorldOfManyBodiesArrivesWithinAFewSteps) {
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 700; ++i)
        boxes.push_back(box("Box" + std::to_string(i), {float(i % 30) * 3, 0, float(i / 30) * 3}, {1, 1, 1})
                            ->getComponent<BoxCollider>());
    tick(3);
    const std::size_t window = detail::PhysicsWorldImpl::kFieldChecksPerStep;
    const int steps = int((boxes.size() + window - 1) / window);
    for (BoxCollider* b : {boxes.front(), boxes[350], boxes.back()}) {
        b->size = {2, 1, 1};
        step(steps);
        EXPECT_NEAR(b->boundsMax().x - b->boundsMin().x, 2, 0.05f) << b->gameObject()->name();
    }
}

}  // namespace
}  // namespace flume::test
