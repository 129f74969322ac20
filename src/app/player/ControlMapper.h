#pragma once
// The keyboard and the gamepad as a finger on the phone's screen. A small table binds keys (and
// gamepad buttons, which are keys too) to actions; the actions use the UI exactly as a finger
// would, by the handlers the controls are bound to:
//
//   TurnLeft / TurnRight   hold the turn controls for as long as a bound key is down (or the left
//                          stick is pushed); with no turn controls on screen they move the focus
//                          left and right, or move a focused slider; steering hides the focus
//   Pause                  presses the pause button, or resume when the game is paused
//   Confirm                presses the focused button
//   FocusNext / Up / Down  move the focus between the buttons and sliders a finger could reach
//
// The focus appears with the first key used and is drawn as a ring by the player; when the
// control it is on goes away (a panel closes), it moves to the first reachable control in reading
// order, which on the game's panels is their main action (Resume, Next, Retry, Play, GO!). The
// mouse hides the ring.
// Every key also reaches Input as it is (Escape is the back key the menus read).
#include <map>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Selectable.h"

namespace flume {

class UiSystem;

enum class ControlAction { TurnLeft, TurnRight, Pause, Confirm, FocusNext, FocusUp, FocusDown };

struct ControlBinding {
    KeyCode key;
    ControlAction action;
};

class ControlMapper {
public:
    static constexpr const char* kTurnLeft = "gameManager.RotationPlayerLeft(true)";
    static constexpr const char* kTurnRight = "gameManager.RotationPlayer(true)";
    static constexpr const char* kPause = "gameManager.Pause";
    static constexpr const char* kResume = "gameManager.Resume";

    // Arrows and A/D turn, P and gamepad Start pause, Return, keypad Enter and gamepad A confirm,
    // Tab moves on, Up/Down and W/S move the focus.
    static std::vector<ControlBinding> defaultBindings();

    explicit ControlMapper(std::vector<ControlBinding> bindings = defaultBindings());

    // One translated input event; keys and the left stick act, everything else is ignored.
    void handle(const InputEvent& e, UiSystem& ui);
    // Once a frame before the engine ticks: keeps held turn controls held (a turn control that
    // appears while its key is down is taken at once), lets go of one whose key was tapped in the
    // frame before, and moves a focus that is no longer usable.
    void update(UiSystem& ui);
    // Lets go of everything held (the window lost focus).
    void releaseAll();
    // A pointer was used: the focus ring hides until the next key.
    void pointerUsed() { showFocus_ = false; }

    Selectable* focused() const { return focus_.get(); }
    bool showFocus() const { return showFocus_ && focus_.get(); }
    // The focused control's rectangle on screen (empty without focus).
    Rect focusRect() const;

    // The controls the focus can go to: active, interactable buttons and sliders that a finger at
    // their centre reaches, in reading order (top to bottom, then left to right).
    static std::vector<Selectable*> focusable(UiSystem& ui);

private:
    void act(ControlAction a, bool down, UiSystem& ui);
    void setHeld(ControlAction a, bool held);
    void turned(int side, UiSystem& ui);
    void sideways(int direction, UiSystem& ui);
    void moveFocus(float dx, float dy, UiSystem& ui);
    bool focusUsable(UiSystem& ui) const;
    void focusDefault(UiSystem& ui);

    std::vector<ControlBinding> bindings_;
    std::map<KeyCode, bool> down_;
    // Turn actions: wanted (a key or the stick) and taken (the control is held).
    // fresh: taken since the last update, so a release waits for the frame after it.
    bool want_[2] = {false, false}, taken_[2] = {false, false}, fresh_[2] = {false, false};
    bool stickTurn_[2] = {false, false};
    int keyTurns_[2] = {0, 0};
    int stickY_ = 0;  // -1, 0, +1 past the threshold
    Ref<Selectable> focus_;
    bool showFocus_ = false;
};

}  // namespace flume
