// Key edges across frames, axes from keys, sticks and the mouse, touch phases, named buttons.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInputBackend.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

// Drives scripted keys, pointer, gamepad and touch events through whole frames and checks what the
// static Input calls then report. In the scripted tests, events are queued through script(),
// tick() runs a frame that takes them in, and only then are the Input getters read. Edges, deltas
// and touch phases are relative to the last tick, so the number of ticks between an event and its
// check is part of each test. A final plain test checks the key name table without an engine.
class InputSystemTest : public test::EngineFixture {
protected:
    ScriptedInputBackend& script() { return *Input::system().scripted(); }
};

TEST_F(InputSystemTest, KeyEdgesHoldForOneFrame) {
    struct Frame {
        const char* action;  // what the script does before the frame
        bool held, down, up;
    };
    // A tap that goes down and up between two frames is held in the frame that sees it, so that
    // code reading GetKey (the menu's back key) does not miss a quick press.
    const Frame frames[] = {
        {"press", true, true, false}, {"", true, false, false},  {"release", false, false, true},
        {"", false, false, false},    {"tap", true, true, true}, {"", false, false, false},
    };
    // Frames build on each other: the empty action of the second row reads as held only because
    // the first row's press is still in force.
    for (const Frame& f : frames) {
        std::string a = f.action;
        // Both keys follow the same script, so one held column serves for all: Escape feeds the
        // Cancel button and LeftArrow pulls Horizontal to -1.
        for (KeyCode k : {KeyCode::Escape, KeyCode::LeftArrow}) {
            if (a == "press" || a == "tap") script().pressKey(k);
            // A tap passes both conditions, press first and release second, so both events land in
            // the same frame. The reverse order would leave the key down for the rows after it.
            if (a == "release" || a == "tap") script().releaseKey(k);
        }
        tick();
        SCOPED_TRACE(std::string("after ") + (a.empty() ? "nothing" : a));
        EXPECT_EQ(Input::GetKey(KeyCode::Escape), f.held);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), f.down);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), f.up);
        EXPECT_EQ(Input::GetButton("Cancel"), f.held);
        EXPECT_EQ(Input::anyKey(), f.held);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), f.held ? -1.0f : 0.0f);
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::C));
    }
}

TEST_F(InputSystemTest, RepeatedPressIsNoNewEdge) {
    script().pressKey(KeyCode::Space);
    tick();
    script().pressKey(KeyCode::Space);  // the window system's key repeat
    tick();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(InputSystemTest, HorizontalAndVerticalRawFromKeysAndStick) {
    struct Case {
        std::vector<KeyCode> keys;
        float stickX, stickY;
        float horizontal, vertical;
    };
    // Opposite directions cancel however many keys are held on each side: W against DownArrow and
    // S gives 1 - 1 = 0, not 1 - 2. A stick value beyond the dead zone comes through unscaled, 0.5
    // as 0.5.
    const Case cases[] = {
        {{}, 0, 0, 0, 0},
        {{KeyCode::RightArrow}, 0, 0, 1, 0},
        {{KeyCode::A}, 0, 0, -1, 0},
        {{KeyCode::LeftArrow, KeyCode::D}, 0, 0, 0, 0},  // both ways cancel
        {{KeyCode::W, KeyCode::DownArrow, KeyCode::S}, 0, 0, 0, 0},
        {{KeyCode::UpArrow}, 0, 0, 0, 1},
        {{}, 0.5f, -0.75f, 0.5f, -0.75f},
        {{}, 0.1f, 0, 0, 0},                     // inside the dead zone
        {{KeyCode::LeftArrow}, 0.5f, 0, -1, 0},  // the larger magnitude wins
    };
    for (const Case& c : cases) {
        for (KeyCode k : c.keys) script().pressKey(k);
        script().setGamepadAxis(GamepadAxis::LeftX, c.stickX);
        script().setGamepadAxis(GamepadAxis::LeftY, c.stickY);
        tick();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
        // Releasing the keys and running a frame keeps them from leaking into the next case. The
        // stick needs no reset because each case writes both of its axes.
        for (KeyCode k : c.keys) script().releaseKey(k);
        tick();
    }
}

TEST_F(InputSystemTest, SmoothedAxisRampsAndSnapsOnReversal) {
    script().pressKey(KeyCode::RightArrow);
    tick(1, 0.1f);
    // The axis moves 3 units per second, so 0.1 s takes it from 0 to 0.3. The next five frames
    // would add 1.5 and reach 1.8, but it stops at 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);
    tick(5, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    script().releaseKey(KeyCode::RightArrow);
    script().pressKey(KeyCode::LeftArrow);
    tick(1, 0.1f);
    // On a reversal the axis drops to 0 before ramping the other way: 0 - 0.3 = -0.3. Without the
    // snap it would read 1 - 0.3 = 0.7.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5);
    script().releaseKey(KeyCode::LeftArrow);
    tick(1, 0.1f);
    // With no key held the value falls back towards 0 at the same rate, so one 0.1 s frame covers
    // the remaining 0.3.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputSystemTest, MouseAxesAreThisFramesMotion) {
    // This first position and its frame set the starting point from which the next motion is
    // measured.
    script().moveMouse({100, 100});
    tick();
    script().moveMouse({130, 90});
    script().moveMouse({150, 80});
    tick();
    // Both moves of the frame add up, scaled by 0.1: x goes 100 to 150, giving 5, and y goes 100
    // to 80, giving -2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
    EXPECT_EQ(Input::mousePosition(), Vector3(150, 80, 0));
    tick();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputSystemTest, MouseButtonsAndNamedButtons) {
    script().pressMouse(0);
    script().pressGamepadButton(0);
    tick();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // Button 0 is down on both the mouse and the gamepad here, so this check does not tell which
    // of them feeds Fire1.
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    script().releaseMouse(0);
    script().releaseGamepadButton(0);
    script().pressKey(KeyCode::Escape);
    tick();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
}

TEST_F(InputSystemTest, UnknownNamesLogOnceAndReadZero) {
    EXPECT_EQ(Input::GetAxis("Steer"), 0.0f);
    // Asking for the same unknown axis again, even through the other getter, adds no second line
    // to the errors taken below.
    EXPECT_EQ(Input::GetAxisRaw("Steer"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Boost"));
    EXPECT_EQ(takeErrors(), (std::vector<std::string>{"Input: the axis \"Steer\" is not set up",
                                                      "Input: the button \"Boost\" is not set up"}));
}

TEST_F(InputSystemTest, TouchPhasesAndDeltas) {
    script().touchBegin(3, {100, 200});
    tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2());

    script().touchMove(3, {110, 190});
    script().touchMove(3, {120, 180});
    tick();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(120, 180));
    // The delta runs from the last frame's position to the newest one, (100, 200) to (120, 180);
    // the stop at (110, 190) in between is not seen.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -20));

    tick();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2());

    script().touchBegin(4, {500, 500});
    script().touchEnd(3);
    tick();
    // A finger that ended stays listed for the frame that reports it, so it still counts beside
    // the new one.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    script().touchCancel(4);
    tick();
    ASSERT_EQ(Input::touchCount(), 1);
    // Finger 3 has left the list, so finger 4 has moved from index 1 to index 0. Code that follows
    // a finger must go by fingerId, not by index.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    tick();
    EXPECT_EQ(Input::touchCount(), 0);

    Input::GetTouch(0);
    EXPECT_EQ(takeErrors(), std::vector<std::string>{"Input: no touch at index 0 (0 touches)"});
}

TEST_F(InputSystemTest, TapBetweenTwoFramesIsSeenInBoth) {
    script().touchBegin(0, {10, 10});
    script().touchEnd(0);
    tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The end is held back one frame so that Began and Ended are each seen, unlike a key tap,
    // which shows both edges in one frame.
    tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    tick();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSystemTest, MouseAsTouchMakesFingerZero) {
    Input::system().mouseAsTouch = true;
    script().moveMouse({40, 50});
    script().pressMouse(0);
    tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(40, 50));
    script().moveMouse({60, 50});
    tick();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
    const auto& steps = Input::system().pointerSteps();
    // One mouse move yields one pointer step, so the mouse is not reported a second time beside
    // the finger it stands for.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].pointerId, 0);  // the finger, not the mouse pointer
    script().releaseMouse(0);
    tick();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST(KeyCodeNames, RoundTrip) {
    // The cast relies on key codes running from 0 without gaps. Two codes sharing a name would
    // fail here, since the name can lead back to only one of them.
    for (int i = 0; i < kKeyCodeCount; ++i) {
        auto k = static_cast<KeyCode>(i);
        EXPECT_EQ(keyCodeFromName(keyCodeName(k)), k);
    }
    EXPECT_FALSE(keyCodeFromName("escape").has_value());
}

}  // namespace
}  // namespace flume
