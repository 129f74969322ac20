// The follow step of both follow cameras: damped heading and height, the back offset along the
// damped heading, the look-at point, and when each camera runs.
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"
#include "world/CameraFollowScript.h"
#include "world/SmoothFollowCamera.h"

namespace flume {
namespace {

constexpr float kEps = 1e-3f;

float heading(const Transform& t) { return t.eulerAngles().y; }

// Signed difference from a to b in degrees, so 359.999 and 0 compare equal.
float headingError(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)); }

// Where the camera should stand: `distance` behind the target along heading h, at height y.
Vector3 behind(Vector3 target, float h, float distance, float y) {
    // Heading 0 looks along +z and heading 90 along +x, so the camera lies on the opposite side.
    // For a target at {2, 0, 1}, h 90, distance 15 and y 5 the result is {-13, 5, 1}. y is the
    // final height in the world, not an offset from target.y.
    const float r = h * Mathf::Deg2Rad;
    return {target.x - std::sin(r) * distance, y, target.z - std::cos(r) * distance};
}

void expectLooksAt(const Transform& camera, Vector3 point) {
    const Vector3 want = (point - camera.position()).normalized();
    EXPECT_NEAR(Vector3::distance(camera.forward(), want), 0, kEps)
        << "forward (" << camera.forward().x << ", " << camera.forward().y << ", " << camera.forward().z << ")";
}

// Each test places the two objects, adds a camera component, sets its target and ticks, then reads
// the camera's transform. The component's distance and look-at settings mostly stay at their
// defaults, so changing those defaults shifts the expected positions.
class FollowCameraTest : public test::EngineFixture {
protected:
    // A target at `at` turned to `targetHeading`, and a level camera at `cameraHeading`.
    void place(float cameraHeading, Vector3 cameraAt, float targetHeading, Vector3 at = {}) {
        // Both pointers are overwritten here. A test that calls place() in a loop has to destroy
        // the previous pair first, or the old camera goes on running with no handle to it.
        targetObj = make("Rider");
        targetObj->transform()->setPositionAndRotation(at, Quaternion::euler(0, targetHeading, 0));
        cameraObj = make("Camera");
        cameraObj->transform()->setPositionAndRotation(cameraAt, Quaternion::euler(0, cameraHeading, 0));
    }
    GameObject* targetObj = nullptr;
    GameObject* cameraObj = nullptr;
};

// One frame of 1/60 s from a camera at height 10; t = damping / 60.
struct HeadingCase {
    // The target stands at y 0 and the height aimed for is 5, so a full share ends at 5 and a half
    // share at 10 - 5 / 2 = 7.5.
    const char* what;
    float cameraHeading, targetHeading, rotationDamping, heightDamping;
    float wantHeading, wantHeight;
};

// Each case is a single frame, so the result is start + signed difference * share. From 10 towards
// 350 the difference is -20 and half of it gives 0, where plain subtraction would give 180. From
// 60 towards 240 it is +180, giving 150; taken as -180 it would give 330.
TEST_F(FollowCameraTest, OneFrameOfTheFollowStep) {
    const HeadingCase cases[] = {
        {"share at 1: the wanted heading and height at once", 0, 90, 60, 60, 90, 5},
        {"share above 1 is clamped: no overshoot", 0, 90, 600, 600, 90, 5},
        {"350 seen from 10 turns through 0", 10, 350, 30, 0, 0, 10},
        {"exactly 180 stays +180 (60 and 240 read back exactly)", 60, 240, 30, 0, 150, 10},
        {"a half share of the height", 40, 40, 0, 30, 40, 7.5f},
        {"damping 0 keeps the camera's own heading and height", 30, 200, 0, 0, 30, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the camera's heading and its height of 10 carry into the result. Its starting x and
        // z are replaced by the offset from the target.
        place(c.cameraHeading, {0, 10, -3}, c.targetHeading, {2, 0, 1});
        auto* cam = cameraObj->addComponent<SmoothFollowCamera>();
        cam->target = targetObj->transform();
        cam->rotationDamping = c.rotationDamping;
        cam->heightDamping = c.heightDamping;
        tick();
        Transform& t = *cameraObj->transform();
        EXPECT_LT(headingError(heading(t), c.wantHeading), kEps) << heading(t);
        // 15 is this camera's default distance; the test does not set it.
        EXPECT_NEAR(Vector3::distance(t.position(), behind({2, 0, 1}, c.wantHeading, 15, c.wantHeight)), 0, kEps);
        expectLooksAt(t, {2, 0, 1});
        // Removed at once, so the next case starts with only its own camera and target.
        Object::destroyImmediate(cameraObj);
        Object::destroyImmediate(targetObj);
    }
}

// With both shares at 0 the target's heading of 120 must not show: the camera keeps heading 30 and
// height 7 while its position and look still follow. The 10 below is this component's default
// distance.
TEST_F(FollowCameraTest, DampingZeroStillKeepsTheDistanceAndTheLook) {
    // The defaults of the late-tick camera: both dampings 0.
    place(30, {0, 7, 0}, 120);
    auto* cam = cameraObj->addComponent<CameraFollowScript>();
    cam->target = targetObj->transform();
    // The camera is not reset between positions, so each frame starts from the placement the
    // previous one left and any drift would show. The target's own height changes as well, yet the
    // camera stays at 7.
    for (Vector3 at : {Vector3{0, 0, 0}, Vector3{5, -2, 5}, Vector3{-20, 3, 8}}) {
        targetObj->transform()->setPosition(at);
        tick();
        const Transform& t = *cameraObj->transform();
        EXPECT_LT(headingError(heading(t), 30), kEps);
        EXPECT_NEAR(Vector3::distance(t.position(), behind(at, 30, 10, 7)), 0, kEps);
        expectLooksAt(t, at);
    }
}

// A frame time of 0 makes both shares 0 whatever the damping, so heading 0 and height 10 hold
// although the target is turned to 90. Offset and look do not depend on frame time: the camera
// still moves to {4, 10, -11}.
TEST_F(FollowCameraTest, TimeScaleZeroFreezesHeadingAndHeightButNotTheFollow) {
    place(0, {0, 10, -15}, 90);
    auto* cam = cameraObj->addComponent<SmoothFollowCamera>();
    cam->target = targetObj->transform();
    // Set before the first tick, since a single running frame would already lower the camera.
    Time::setTimeScale(0);
    targetObj->transform()->setPosition({4, 3, 4});
    tick(5);
    const Transform& t = *cameraObj->transform();
    EXPECT_LT(headingError(heading(t), 0), kEps);
    EXPECT_NEAR(Vector3::distance(t.position(), behind({4, 3, 4}, 0, 15, 10)), 0, kEps);
    expectLooksAt(t, {4, 3, 4});
}

TEST_F(FollowCameraTest, DefaultDampingClosesByAShareOfEachFrame) {
    // 3 per second at 1/60 s: a twentieth of the remaining gap per frame, frame after frame.
    place(0, {0, 10, -15}, 0);
    auto* cam = cameraObj->addComponent<SmoothFollowCamera>();
    cam->target = targetObj->transform();
    float want = 10;
    for (int i = 0; i < 10; ++i) {
        tick();
        // The gap itself shrinks, so the height goes 10, 9.75, 9.5125 and is near 7.99 after ten
        // frames, without reaching 5. A constant step would pass the first frame and fail the
        // second.
        want += (5 - want) * 0.05f;
        EXPECT_NEAR(cameraObj->transform()->position().y, want, kEps) << "frame " << i;
    }
}

TEST_F(FollowCameraTest, RaisedLookAtPoint) {
    place(0, {0, 5, -10}, 0);
    auto* cam = cameraObj->addComponent<CameraFollowScript>();
    cam->target = targetObj->transform();
    // Acts as a length here, not degrees: 2 lifts the looked-at point 2 units above the target at
    // the origin.
    cam->changeAngle = 2;
    tick();
    expectLooksAt(*cameraObj->transform(), {0, 2, 0});
}

// Moves its object 1 unit along x in every frame tick.
class Mover : public Behaviour {
protected:
    void update() override { transform()->setPosition(transform()->position() + Vector3{1, 0, 0}); }
};

// After three frames the target is at x 3. A camera that ran before the mover would still stand at
// x 2, one frame behind.
TEST_F(FollowCameraTest, TheLateTickCameraSeesThisFramesTargetPosition) {
    place(0, {0, 5, -10}, 0);
    auto* cam = cameraObj->addComponent<CameraFollowScript>();  // made before the mover: order cannot help
    cam->target = targetObj->transform();
    targetObj->addComponent<Mover>();
    tick(3);
    EXPECT_NEAR(Vector3::distance(cameraObj->transform()->position(), {3, 5, -10}), 0, kEps);
}

// Both conditions are needed: the flag without a bike keeps the assigned target, and a bike
// without the flag is ignored.
TEST_F(FollowCameraTest, BikeTargetIsTakenBeforeTheFirstFrameOnlyWhenAsked) {
    struct Case {
        bool findBikeTarget;
        bool setBike;
        bool wantBike;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "find " << c.findBikeTarget << " bike " << c.setBike);
        place(0, {0, 5, -10}, 0);
        GameObject* bike = make("Bike");
        bike->transform()->setPosition({50, 0, 0});
        auto* cam = cameraObj->addComponent<CameraFollowScript>();
        cam->target = targetObj->transform();
        // The flag and the bike are set after the component is added but before the first tick, so
        // the choice must be made no earlier than that frame.
        cam->findBikeTarget = c.findBikeTarget;
        if (c.setBike) cam->setBikeObject(bike);
        tick();
        // The swap is visible in the public target field itself: the camera replaces the assigned
        // target and does not keep the bike apart from it.
        EXPECT_EQ(cam->target.get(), c.wantBike ? bike->transform() : targetObj->transform());
        Object::destroyImmediate(cameraObj);
        Object::destroyImmediate(targetObj);
        Object::destroyImmediate(bike);
    }
}

TEST_F(FollowCameraTest, AGoneTargetLeavesTheCameraWhereItIs) {
    place(0, {1, 2, 3}, 0);
    auto* smooth = cameraObj->addComponent<SmoothFollowCamera>();
    smooth->target = targetObj->transform();
    auto* late = cameraObj->addComponent<CameraFollowScript>();
    late->target = targetObj->transform();
    // One normal frame first, so that both cameras have followed a live target and the standstill
    // below comes from losing it.
    tick();
    const Vector3 was = cameraObj->transform()->position();
    const Quaternion turned = cameraObj->transform()->rotation();
    Object::destroyImmediate(targetObj);
    tick(3);
    // Exact equality is intended: with the target gone no placement may be written at all, not
    // even one recomputed to nearly the same values.
    EXPECT_EQ(cameraObj->transform()->position(), was);
    EXPECT_EQ(cameraObj->transform()->rotation(), turned);
}

}  // namespace
}  // namespace flume
