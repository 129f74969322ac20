// The orbit camera: placement from its angles, the pitch limits, drag mode from raw pointer steps
// (the 5-pixel rule, the counting after a release, two fingers), shared by every orbit camera.
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputBackend.h"
#include "support/EngineFixture.h"
#include "world/RG_RotateAround.h"

namespace flume {

// Declared outside the unnamed namespace so that a friend declaration in another file can name it;
// moved inside, it would be a different type. The heading is kept in x and the pitch in y, both in
// degrees.
struct RG_RotateAroundProbe {
    static float heading(const RG_RotateAround& r) { return r.x; }
    static float pitch(const RG_RotateAround& r) { return r.y; }
};

namespace {

constexpr float kEps = 1e-3f;
using Probe = RG_RotateAroundProbe;

// Pointer input comes from the scripted backend and is read once per frame, so a press, a move and
// a release each need a tick of their own. isDrag is static: it belongs to all orbit cameras
// together, not to the one a test created.
class OrbitCameraTest : public test::EngineFixture {
protected:
    RG_RotateAround* orbit(const char* name, Vector3 targetAt = {}, Quaternion start = Quaternion::identity()) {
        GameObject* target = make(std::string(name) + "Target");
        target->transform()->setPosition(targetAt);
        GameObject* cam = make(name);
        // The rotation is set before the component is added, because the camera takes its starting
        // angles from it.
        cam->transform()->setRotation(start);
        auto* o = cam->addComponent<RG_RotateAround>();
        o->target = target->transform();
        return o;
    }
    ScriptedInputBackend& input() { return *Input::system().scripted(); }
    // Press, move by (dx, dy) and release, one frame each, with the mouse.
    void mouseDrag(Vector2 from, Vector2 by) {
        // The pointer is brought to the start before the press, so the jump from wherever it was
        // does not count as part of the drag.
        input().moveMouse(from);
        input().pressMouse(0);
        tick();
        input().moveMouse(from + by);
        tick();
        input().releaseMouse(0);
        tick();
    }
    // Where the camera must stand for its angles: target + distance × (−cos p sin h, sin p, −cos p cos h).
    static void expectPlaced(const RG_RotateAround& o) {
        // At heading 0 and pitch 0 the camera stands at target + {0, 0, -distance}, looking along
        // +z. A positive pitch raises it, and its horizontal distance shrinks by cos p.
        const float h = Probe::heading(o) * Mathf::Deg2Rad, p = Probe::pitch(o) * Mathf::Deg2Rad;
        const Vector3 want = o.target->position() +
                             Vector3{-std::cos(p) * std::sin(h), std::sin(p), -std::cos(p) * std::cos(h)} * o.distance;
        EXPECT_NEAR(Vector3::distance(o.transform()->position(), want), 0, kEps);
        EXPECT_NEAR(Vector3::distance(o.transform()->forward(), (o.target->position() - want).normalized()), 0, kEps);
    }
};

TEST_F(OrbitCameraTest, MouseDragTurnsAndThePitchStopsAtItsLimits) {
    RG_RotateAround* o = orbit("Cam", {1, 2, 3});
    input().moveMouse({500, 500});
    input().pressMouse(0);
    tick();
    EXPECT_FALSE(RG_RotateAround::isDrag) << "a press alone is no drag";
    // Each 100 pixels down is "Mouse Y" -10: 24 degrees up; 50 right is "Mouse X" 5: 25 degrees.
    const struct {
        Vector2 mouse;
        float heading, pitch;
    } steps[] = {{{550, 400}, 25, 24}, {{550, 300}, 25, 48}, {{550, 200}, 25, 72}, {{550, 100}, 25, 80},
                 {{550, 200}, 25, 56}, {{550, 900}, 25, -20}, {{550, 950}, 25, -20}};
    for (const auto& s : steps) {
        input().moveMouse(s.mouse);
        tick();
        EXPECT_TRUE(RG_RotateAround::isDrag);
        EXPECT_NEAR(Probe::heading(*o), s.heading, kEps);
        EXPECT_NEAR(Probe::pitch(*o), s.pitch, kEps);
        expectPlaced(*o);
    }
}

// The rule looks at absolute movement on each axis: 3 pixels on one axis end the drag even with 40
// on the other, exactly 5 on both keeps it, and negative moves count by their size.
TEST_F(OrbitCameraTest, ReleaseEndsTheDragAtOnceUnderFivePixelsOnEitherAxis) {
    const struct {
        Vector2 by;
        bool onAfterRelease;
    } cases[] = {{{3, 40}, false}, {{40, -3}, false}, {{4.9f, 4.9f}, false}, {{5, 5}, true}, {{-30, -20}, true}};
    RG_RotateAround* o = orbit("Cam");
    (void)o;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.by.x << ", " << c.by.y);
        mouseDrag({500, 500}, c.by);
        EXPECT_EQ(RG_RotateAround::isDrag, c.onAfterRelease);
        // The counting starts 0.02 s after the release and ends the drag at its first run.
        tick();
        EXPECT_EQ(RG_RotateAround::isDrag, c.onAfterRelease);
        // A frame lasts about 0.017 s, short of the 0.02 s delay, so the drag outlives the first
        // frame after the release and ends in the second.
        tick();
        EXPECT_FALSE(RG_RotateAround::isDrag);
    }
}

TEST_F(OrbitCameraTest, AutomaticTurnWhenIdleAndNoneAtTimeScaleZero) {
    RG_RotateAround* forward = orbit("A");
    forward->rotationSpeed = 1;
    RG_RotateAround* back = orbit("B", {10, 0, 0});
    back->rotationSpeed = -2;
    tick(60);  // 5 degrees per second per unit of rotationSpeed
    EXPECT_NEAR(Probe::heading(*forward), 5, kEps);
    EXPECT_NEAR(Probe::heading(*back), -10, kEps);
    expectPlaced(*back);

    Time::setTimeScale(0);
    mouseDrag({500, 500}, {20, 20});
    runFor(1);
    EXPECT_TRUE(RG_RotateAround::isDrag) << "the counter cannot grow while time stands still";
    // 20 pixels are a "Mouse X" of 2, so the drag adds 10 degrees to the 5 already turned. The
    // drag turn does not use frame time and works at time scale 0, whereas the automatic turn
    // stands still.
    EXPECT_NEAR(Probe::heading(*forward), 5 + 0.02f * 250 * 2, kEps) << "only the drag turned it";
}

// Both cameras read the same pointer and the same static flag, so one drag turns each of them
// fully: 100 pixels are a "Mouse X" of 10, and 10 * 250 * 0.02 = 50.
TEST_F(OrbitCameraTest, OneDragTurnsEveryOrbitCamera) {
    RG_RotateAround* a = orbit("A");
    RG_RotateAround* b = orbit("B", {0, 0, 50});
    input().moveMouse({500, 500});
    input().pressMouse(0);
    tick();
    input().moveMouse({600, 500});
    tick();
    EXPECT_NEAR(Probe::heading(*a), 50, kEps);
    EXPECT_NEAR(Probe::heading(*b), 50, kEps);
}

TEST_F(OrbitCameraTest, OnAPhoneTheFirstFingerTurnsAndASecondEndsTheDrag) {
    Application::setPlatform(RuntimePlatform::Android);
    RG_RotateAround* o = orbit("Cam");
    o->rotationSpeed = 1;
    input().touchBegin(0, {300, 300});
    tick();
    // Read after the first frame, in which the automatic turn may already have moved the heading.
    const float before = Probe::heading(*o);
    input().touchMove(0, {310, 295});
    tick();
    ASSERT_TRUE(RG_RotateAround::isDrag);
    // Touch uses raw pixels with a factor of 0.008: 10 pixels right give 20 degrees, and 5 pixels
    // down give 4.8 degrees up. No automatic turn is added while dragging.
    EXPECT_NEAR(Probe::heading(*o), before + 10 * 250 * 0.008f, kEps);
    EXPECT_NEAR(Probe::pitch(*o), 5 * 120 * 0.008f, kEps);

    input().touchBegin(1, {800, 800});
    tick();
    EXPECT_FALSE(RG_RotateAround::isDrag);
    // Taken after the frame in which the second finger ended the drag, so only the next frame is
    // measured: 100 pixels of finger movement must add nothing beyond the automatic 5 / 60 degree.
    const float now = Probe::heading(*o);
    input().touchMove(0, {400, 300});  // dragging on with two fingers down
    tick();
    EXPECT_FALSE(RG_RotateAround::isDrag);
    EXPECT_NEAR(Probe::heading(*o), now + 5.0f / 60, kEps) << "the automatic turn resumes";
}

// A start pitch of -10 reads back from the rotation as 350. It is not wrapped to a signed angle
// before limiting, so it lands on the upper limit of 80 although -10 lies within the range.
TEST_F(OrbitCameraTest, APitchReportedAs350IsLimitedToTheTopNotToMinusTen) {
    RG_RotateAround* o = orbit("Cam", {}, Quaternion::euler(-10, 0, 0));
    tick();
    EXPECT_NEAR(Probe::pitch(*o), 80, kEps);
    expectPlaced(*o);
}

TEST_F(OrbitCameraTest, WithoutATargetTheCameraStaysPut) {
    GameObject* cam = make("Cam");
    cam->transform()->setPosition({1, 2, 3});
    auto* o = cam->addComponent<RG_RotateAround>();
    // A non-zero speed makes the check meaningful: without a target even the automatic turn must
    // not reach the transform.
    o->rotationSpeed = 1;
    tick(10);
    EXPECT_EQ(cam->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(cam->transform()->rotation(), Quaternion::identity());
}

}  // namespace
}  // namespace flume
