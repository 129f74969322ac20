#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/VehicleCamera.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

class VehicleCameraTest : public test::EngineFixture {
protected:
    void SetUp() override {
        rider = make("Rider")->transform();
        cam = make("ChaseCamera")->addComponent<VehicleCamera>();
        cam->target = rider;
    }
    Vector3 camPos() const { return cam->transform()->position(); }
    float gap(Vector3 goal) const { return Vector3::distance(camPos(), goal); }

    Transform* rider = nullptr;
    VehicleCamera* cam = nullptr;
};

TEST_F(VehicleCameraTest, FoundInTheSceneByType) {
    EXPECT_EQ(VehicleCamera::findInScene(), cam);
    cam->gameObject()->setActive(false);
    EXPECT_EQ(VehicleCamera::findInScene(), nullptr);
}

TEST_F(VehicleCameraTest, StartsBehindTheTargetLookingAtIt) {
    tick();
    EXPECT_NEAR(Vector3::distance(camPos(), Vector3{0, 2.5f, -7}), 0, 1e-4f);
    Vector3 toLook = (Vector3{0, 1, 0} - camPos()).normalized();
    EXPECT_NEAR(Vector3::angle(cam->transform()->forward(), toLook), 0, 0.05f);
}

TEST_F(VehicleCameraTest, NewHeightAndDistanceAreReachedSmoothly) {
    tick();
    cam->height = 1;  // the finish line's close-up
    cam->distance = 6;
    Vector3 goal{0, 1, -6};
    float before = gap(goal);
    tick();
    EXPECT_LT(gap(goal), before);
    EXPECT_GT(gap(goal), 0.5f * before) << "damped, not snapped";
    runFor(3);
    EXPECT_NEAR(gap(goal), 0, 1e-3f);
}

TEST_F(VehicleCameraTest, DampingIsTheSameAtAnyFrameRate) {
    const float rates[] = {1.0f / 20, 1.0f / 60, 1.0f / 144};
    for (float dt : rates) {
        rider->setPosition({0, 0, 0});
        cam->snap();
        rider->setPosition({0, 0, 10});  // a jump ahead: the goal moves by 10
        runFor(0.5f, dt);
        EXPECT_NEAR(gap({0, 2.5f, 3}), 10 * std::exp(-cam->positionDamping * 0.5f), 0.02f) << dt;
    }
}

TEST_F(VehicleCameraTest, SwingsBehindATurnedTargetAndHoldsWhilePaused) {
    tick();
    rider->setEulerAngles({0, 90, 0});  // now facing +x: behind is -x
    Vector3 goal{-7, 2.5f, 0};
    runFor(4);
    EXPECT_NEAR(gap(goal), 0, 1e-2f);

    rider->setEulerAngles({0, 180, 0});
    Vector3 held = camPos();
    Time::setTimeScale(0);
    tick(30);
    EXPECT_EQ(camPos(), held);
}

TEST_F(VehicleCameraTest, LooksAheadOfAMovingTarget) {
    cam->lookAhead = 0.5f;
    for (int i = 0; i < 60; ++i) {
        rider->setPosition(rider->position() + Vector3{0, 0, 10 * kDt});
        tick();
    }
    EXPECT_NEAR(Vector3::distance(cam->targetVelocity(), Vector3{0, 0, 10}), 0, 1e-2f);
    EXPECT_NEAR(Vector3::distance(cam->lookPoint(), rider->position() + Vector3{0, 1, 5}), 0, 1e-2f);
}

TEST_F(VehicleCameraTest, WithoutATargetNothingMoves) {
    cam->target = nullptr;
    cam->transform()->setPosition({1, 2, 3});
    tick(10);
    EXPECT_EQ(camPos(), (Vector3{1, 2, 3}));
    cam->target = rider;
    tick();  // a target again: it snaps behind it
    Vector3 placed = camPos();
    EXPECT_EQ(placed, (Vector3{0, 2.5f, -7}));
    Object::destroy(rider->gameObject());
    tick(10);
    EXPECT_EQ(camPos(), placed);
}

// With a guide on the road ahead, the camera trails the target back along the road whichever way
// the target points, and turns its view part of the way towards the guide.
TEST_F(VehicleCameraTest, TrailsAlongItsGuideAndLooksTowardsIt) {
    Transform* road = make("RoadAhead")->transform();
    road->setPositionAndRotation({0, 0, 20}, Quaternion::identity());  // the road runs along +z
    cam->guide = road;
    rider->setEulerAngles({0, 90, 0});  // the tube points across it
    tick();
    EXPECT_NEAR(gap({0, 2.5f, -7}), 0, 1e-3f);
    const Vector3 look = Vector3::lerp({0, 1, 0}, {0, 0, 20}, cam->guideShare);
    EXPECT_NEAR(Vector3::distance(cam->lookPoint(), look), 0, 1e-4f);
    EXPECT_NEAR(Vector3::angle(cam->transform()->forward(), look - camPos()), 0, 0.05f);
}

// A wall between the target and the camera's goal: the camera comes in on the near side of it,
// clear of it, and eases back out to its goal once the wall has gone.
TEST_F(VehicleCameraTest, KeepsClearOfWhatStandsBetweenAndEasesBackOut) {
    GameObject* wall = make("Wall");
    wall->transform()->setPosition({0, 2, -4});
    wall->addComponent<BoxCollider>()->size = {6, 6, 0.5f};
    tick();
    const Vector3 goal{0, 2.5f, -7};
    EXPECT_GT(camPos().z, -4 + 0.25f + cam->clearance - 0.01f) << "in front of the wall";
    EXPECT_TRUE(Physics::overlapSphere(camPos(), cam->clearance * 0.99f).empty());
    runFor(1);
    EXPECT_GT(camPos().z, -3.5f) << "held there while the wall stands";
    Object::destroy(wall);
    tick(2);  // gone at the end of the first
    const float out = gap(goal);
    EXPECT_GT(out, 0.5f) << "eased, not snapped";
    runFor(3);
    EXPECT_NEAR(gap(goal), 0, 1e-2f);
}

// A cast sees nothing its sphere starts in: with the whole line of sight inside a solid, the
// camera still finds no clear spot on it and comes all the way in to the point it looks from.
TEST_F(VehicleCameraTest, ComesAllTheWayInWhenItsLineOfSightLiesInsideASolid) {
    GameObject* block = make("Block");
    block->transform()->setPosition({0, 2, -3});
    block->addComponent<BoxCollider>()->size = {10, 10, 16};
    tick();
    EXPECT_LT(Vector3::distance(camPos(), rider->position() + Vector3::up() * cam->lookHeight), 1e-3f);
}

}  // namespace
}  // namespace flume
