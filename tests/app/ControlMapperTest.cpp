#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/player/ControlMapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

// A small race screen: the two hold-to-turn controls, a pause button, and a panel of three
// buttons (OK in the middle, Retry above it, Menu below) that stands in for a dialog.
class ControlMapperTest : public test::EngineFixture {
protected:
    // Heights decide the focus order the tests expect. From the top down they are pause 1810,
    // resume 1400 (hidden), retry 1160, ok 960, menu 760, with the turn controls at 260.
    void SetUp() override {
        ui.setScreenSize(1080, 1920);
        GameObject* root = make("Canvas");
        root->addComponent<Canvas>();
        canvas = root->transform();
        for (auto [name, handler, x] : {std::tuple{"TurnLeft", "gameManager.RotationPlayerLeft", 200.0f},
                                        std::tuple{"TurnRight", "gameManager.RotationPlayer", 880.0f}}) {
            RectTransform* r = widget(name, {x, 260}, {400, 400});
            auto* t = r->gameObject()->addComponent<EventTrigger>();
            // Press and release go to separate entries whose texts differ only in the argument, so
            // a recorded call tells which of the two happened.
            for (bool down : {true, false}) {
                std::string h = std::string(handler) + (down ? "(true)" : "(false)");
                // The text is captured by value because h is gone at the end of this pass, long
                // before an event runs the handler.
                t->on(down ? EventTriggerType::PointerDown : EventTriggerType::PointerUp).add(h, [this, h] { calls.push_back(h); });
            }
            turns.push_back(r->gameObject());
        }
        pause = button("PauseButton", {970, 1810}, "gameManager.Pause");
        resume = button("ResumeButton", {540, 1400}, "gameManager.Resume");
        // Pausing does not swap the two buttons here, since the handlers only record; the pause
        // test swaps them itself.
        resume->gameObject()->setActive(false);
        retry = button("Retry", {540, 1160}, "Retry");
        ok = button("Ok", {540, 960}, "Ok");
        menu = button("Menu", {540, 760}, "Menu");
        tick();
    }
    RectTransform* widget(const std::string& name, Vector2 centre, Vector2 size) {
        RectTransform* r = RectTransform::create(name, canvas);
        // With both anchors in the bottom-left corner, positions count from there and y grows
        // upwards.
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = centre;
        r->sizeDelta = size;
        r->gameObject()->addComponent<Image>();
        return r;
    }
    Button* button(const std::string& name, Vector2 centre, const std::string& handler) {
        RectTransform* r = widget(name, centre, {300, 120});
        auto* b = r->gameObject()->addComponent<Button>();
        b->onClick.add(handler, [this, handler] { calls.push_back(handler); });
        return b;
    }
    // The event bypasses the engine's input system, so its effect can be checked at once, without
    // a frame in between.
    void key(KeyCode k, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = k;
        mapper.handle(e, ui);
    }
    // Both events arrive with no update between them, which for a turn key puts the release off to
    // a later update.
    void tap(KeyCode k) {
        key(k, true);
        key(k, false);
    }
    void stick(GamepadAxis axis, float value) {
        InputEvent e;
        e.kind = InputEvent::Kind::GamepadAxisMotion;
        e.axis = axis;
        e.value = value;
        mapper.handle(e, ui);
    }
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    // The engine belongs to the base fixture, which is built before these members, so it can be
    // used in this initialiser.
    UiSystem& ui = engine->service<UiSystem>();
    ControlMapper mapper;
    Transform* canvas = nullptr;
    // The left control is at index 0 and the right one at index 1, in the order SetUp creates
    // them.
    std::vector<GameObject*> turns;
    Button *pause = nullptr, *resume = nullptr, *retry = nullptr, *ok = nullptr, *menu = nullptr;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(ControlMapperTest, TurnKeysHoldTheTurnControlsWhileDown) {
    const struct {
        KeyCode key;
        const char* down;
        const char* up;
    } table[] = {
        {KeyCode::LeftArrow, "gameManager.RotationPlayerLeft(true)", "gameManager.RotationPlayerLeft(false)"},
        {KeyCode::A, "gameManager.RotationPlayerLeft(true)", "gameManager.RotationPlayerLeft(false)"},
        {KeyCode::RightArrow, "gameManager.RotationPlayer(true)", "gameManager.RotationPlayer(false)"},
        {KeyCode::D, "gameManager.RotationPlayer(true)", "gameManager.RotationPlayer(false)"},
    };
    for (auto& row : table) {
        SCOPED_TRACE(std::string(keyCodeName(row.key)));
        key(row.key, true);
        tick(5);
        // Holding the key through this must not press again: the list still has the single call.
        // Because an update has passed since the press, the key's up then releases at once.
        mapper.update(ui);
        EXPECT_EQ(take(), Calls{row.down});
        key(row.key, false);
        EXPECT_EQ(take(), Calls{row.up});
    }
    // Two keys for one side: released when the last one goes up.
    key(KeyCode::LeftArrow, true);
    // The second key adds no press and the first key's up no release, since the side is still held
    // by A. One call is all that is recorded.
    key(KeyCode::A, true);
    key(KeyCode::LeftArrow, false);
    EXPECT_EQ(take(), Calls{"gameManager.RotationPlayerLeft(true)"});
    // Without this update the press and the last key's up would fall between the same two updates,
    // and the release would be put off as it is for a tap.
    mapper.update(ui);
    key(KeyCode::A, false);
    EXPECT_EQ(take(), Calls{"gameManager.RotationPlayerLeft(false)"});
    // A tap between two frames holds the control through the next frame, then lets go.
    tap(KeyCode::RightArrow);
    mapper.update(ui);
    EXPECT_EQ(take(), Calls{"gameManager.RotationPlayer(true)"});
    mapper.update(ui);
    EXPECT_EQ(take(), Calls{"gameManager.RotationPlayer(false)"});
}

// The mapper remembers a key that went down while there was nothing to turn, and each update
// matches held keys against the controls now on screen.
TEST_F(ControlMapperTest, TurnHeldBeforeItsControlAppearsIsTakenWhenItDoesAndLetGoWhenItGoes) {
    for (GameObject* t : turns) t->setActive(false);
    key(KeyCode::RightArrow, true);
    mapper.update(ui);
    EXPECT_TRUE(take().empty());
    for (GameObject* t : turns) t->setActive(true);
    mapper.update(ui);
    EXPECT_EQ(take(), Calls{"gameManager.RotationPlayer(true)"});
    // The race ends with the key still down: the control goes, and comes back unpressed.
    turns[1]->setActive(false);
    // This update drops the hold on the vanished control. Without it the mapper would meet the
    // control again with no sign that it had been away.
    mapper.update(ui);
    key(KeyCode::RightArrow, false);
    turns[1]->setActive(true);
    key(KeyCode::RightArrow, true);
    // One entry means that neither the control's going nor the key's up called the (false)
    // handler, and that the new key down pressed afresh.
    EXPECT_EQ(take(), Calls{"gameManager.RotationPlayer(true)"});
}

// A ring shown on a panel before the ride stays where it was and hides once a key steers, whether
// the key went down during the ride or before its controls came up.
TEST_F(ControlMapperTest, SteeringKeysNeverMoveTheFocusRingDuringARide) {
    tap(KeyCode::Return);
    tap(KeyCode::DownArrow);
    ASSERT_TRUE(mapper.showFocus());
    Selectable* before = mapper.focused();
    for (KeyCode k : {KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::D}) {
        key(k, true);
        mapper.update(ui);
        EXPECT_FALSE(mapper.showFocus()) << keyCodeName(k);
        EXPECT_EQ(mapper.focused(), before) << keyCodeName(k);
        key(k, false);
        mapper.update(ui);
    }
    tap(KeyCode::Tab);
    ASSERT_TRUE(mapper.showFocus());
    for (GameObject* t : turns) t->setActive(false);  // the countdown: no turn controls yet
    key(KeyCode::RightArrow, true);
    mapper.update(ui);
    for (GameObject* t : turns) t->setActive(true);
    mapper.update(ui);
    EXPECT_FALSE(mapper.showFocus()) << "the held key took its control as the ride began";
    key(KeyCode::RightArrow, false);
    mapper.update(ui);

    // Tapped in the countdown, when nothing is on screen to take the focus: no ring when the ride's
    // controls come up.
    std::vector<GameObject*> all = turns;
    for (Button* b : {pause, retry, ok, menu}) all.push_back(b->gameObject());
    for (GameObject* go : all) go->setActive(false);
    tap(KeyCode::LeftArrow);
    mapper.update(ui);
    for (GameObject* go : all) go->setActive(true);
    mapper.update(ui);
    EXPECT_FALSE(mapper.showFocus());

    // GO! pressed with Return: its panel goes, the countdown shows nothing to focus, and the ride's
    // pause button does not take the ring.
    tap(KeyCode::Return);
    ASSERT_TRUE(mapper.showFocus());
    for (GameObject* go : all) go->setActive(false);
    mapper.update(ui);
    for (GameObject* go : all) go->setActive(true);
    mapper.update(ui);
    EXPECT_FALSE(mapper.showFocus());
}

// The same action serves both buttons: it presses whichever of pause and resume is showing.
TEST_F(ControlMapperTest, PauseKeysPressPauseAndThenResume) {
    tap(KeyCode::P);
    EXPECT_EQ(take(), Calls{"gameManager.Pause"});
    pause->gameObject()->setActive(false);
    resume->gameObject()->setActive(true);
    tap(KeyCode::JoystickButton7);  // gamepad Start
    EXPECT_EQ(take(), Calls{"gameManager.Resume"});
}

TEST_F(ControlMapperTest, ReturnFirstShowsTheFocusOnTheFirstControlThenPressesTheFocusedOne) {
    tap(KeyCode::Return);
    EXPECT_TRUE(take().empty());
    ASSERT_EQ(mapper.focused(), pause);  // the top of the screen
    EXPECT_TRUE(mapper.showFocus());
    tap(KeyCode::Return);
    EXPECT_EQ(take(), Calls{"gameManager.Pause"});

    // The hidden resume button at 1400 lies between pause and retry and is passed over.
    tap(KeyCode::DownArrow);
    EXPECT_EQ(mapper.focused(), retry);
    tap(KeyCode::S);
    EXPECT_EQ(mapper.focused(), ok);
    tap(KeyCode::DownArrow);
    EXPECT_EQ(mapper.focused(), menu);
    tap(KeyCode::JoystickButton0);  // gamepad A
    EXPECT_EQ(take(), Calls{"Menu"});
    tap(KeyCode::W);
    EXPECT_EQ(mapper.focused(), ok);
    // Tab goes through the controls in reading order and wraps.
    tap(KeyCode::Tab);
    EXPECT_EQ(mapper.focused(), menu);
    // Menu is the last stop although the turn controls lie lower: they carry an EventTrigger and
    // no Selectable, so the focus does not visit them.
    tap(KeyCode::Tab);
    EXPECT_EQ(mapper.focused(), pause);
    mapper.pointerUsed();
    EXPECT_FALSE(mapper.showFocus());
}

TEST_F(ControlMapperTest, FocusLeavesAControlThatCloses) {
    tap(KeyCode::Return);
    tap(KeyCode::DownArrow);
    tap(KeyCode::DownArrow);
    ASSERT_EQ(mapper.focused(), ok);
    ok->gameObject()->setActive(false);
    // The focus does not go to a neighbour of the closed button but back to the first control,
    // pause.
    mapper.update(ui);
    EXPECT_EQ(mapper.focused(), pause);
    // A panel on top: what it covers cannot take the focus.
    RectTransform* cover = widget("Cover", {540, 960}, {1080, 1920});
    (void)cover;
    // Made after the cover, this button lies above it, while the full-screen cover hides every
    // earlier one. It is therefore the sole control left to focus.
    Button* only = button("OnTop", {540, 400}, "OnTop");
    mapper.update(ui);
    EXPECT_EQ(mapper.focused(), only);
    EXPECT_EQ(ControlMapper::focusable(ui), std::vector<Selectable*>{only});
}

TEST_F(ControlMapperTest, WithoutTurnControlsSidewaysKeysMoveTheFocusOrAFocusedSlider) {
    for (GameObject* t : turns) t->setActive(false);
    // From pause at (970, 1810) this button is 70 across and 850 down, while retry is 430 across
    // and 650 down. Retry's centre is nearer, about 779 against 853, yet the better aligned button
    // wins.
    Button* right = button("Right", {900, 960}, "Right");
    tap(KeyCode::Return);
    tap(KeyCode::DownArrow);  // from the pause button at the top right: straight down
    ASSERT_EQ(mapper.focused(), right);
    tap(KeyCode::A);
    EXPECT_EQ(mapper.focused(), ok);
    tap(KeyCode::RightArrow);
    EXPECT_EQ(mapper.focused(), right);
    tap(KeyCode::LeftArrow);
    EXPECT_EQ(mapper.focused(), ok);
    EXPECT_TRUE(take().empty());

    // The slider sits below menu, so the two downs from ok pass through menu first.
    RectTransform* r = widget("Volume", {540, 560}, {600, 80});
    auto* slider = r->gameObject()->addComponent<Slider>();
    std::vector<float> values;
    slider->onValueChanged.add("Volume", [&values](float v) { values.push_back(v); });
    tap(KeyCode::DownArrow);
    tap(KeyCode::DownArrow);
    ASSERT_EQ(mapper.focused(), slider);
    tap(KeyCode::RightArrow);
    tap(KeyCode::D);
    tap(KeyCode::LeftArrow);
    ASSERT_EQ(values.size(), 3u);
    // A press moves the slider by about a tenth, so right, right, left reads 0.1, 0.2, 0.1. The
    // tolerance keeps the test off the exact step.
    EXPECT_NEAR(values[0], 0.1f, 0.02f);
    EXPECT_NEAR(values[1], 0.2f, 0.02f);
    EXPECT_NEAR(values[2], 0.1f, 0.02f);
}

// A push of 0.6 presses, easing to 0.4 keeps the hold and 0.1 lets go, so a stick trembling around
// one threshold cannot flicker the control.
TEST_F(ControlMapperTest, LeftStickSteersWithHysteresisAndMovesTheFocus) {
    stick(GamepadAxis::LeftX, -0.6f);
    EXPECT_EQ(take(), Calls{"gameManager.RotationPlayerLeft(true)"});
    mapper.update(ui);
    stick(GamepadAxis::LeftX, -0.4f);  // still past the release point
    EXPECT_TRUE(take().empty());
    stick(GamepadAxis::LeftX, -0.1f);
    EXPECT_EQ(take(), Calls{"gameManager.RotationPlayerLeft(false)"});
    stick(GamepadAxis::LeftX, 0.9f);
    mapper.update(ui);
    stick(GamepadAxis::LeftX, 0.0f);
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // further macro arguments.
    EXPECT_EQ(take(), (Calls{"gameManager.RotationPlayer(true)", "gameManager.RotationPlayer(false)"}));

    tap(KeyCode::Return);
    ASSERT_EQ(mapper.focused(), pause);
    stick(GamepadAxis::LeftY, -0.8f);  // down
    // Returning to the centre must not count as another move: the focus ends one step below pause.
    stick(GamepadAxis::LeftY, 0.0f);
    EXPECT_EQ(mapper.focused(), retry);
}

TEST_F(ControlMapperTest, ReleaseAllLetsGoOfHeldTurns) {
    key(KeyCode::LeftArrow, true);
    stick(GamepadAxis::LeftX, 0.8f);
    take();
    mapper.releaseAll();
    Calls c = take();
    std::sort(c.begin(), c.end());
    EXPECT_EQ(c, (Calls{"gameManager.RotationPlayer(false)", "gameManager.RotationPlayerLeft(false)"}));
    // The keys' ups after the window comes back change nothing.
    key(KeyCode::LeftArrow, false);
    EXPECT_TRUE(take().empty());
}

}  // namespace
}  // namespace flume
