#pragma once
// The input state of one engine: keys, axes, named buttons, the mouse, touches and the pointer
// steps of the frame. At the start of each frame (beginFrame) it drains its backend, applies the
// events in order and computes the edges: a key is "down" in the frame in which a press event
// was applied, "up" in the frame of its release; both can hold in one frame for a quick tap, and
// such a key also reads as held in that frame.
// Game code reads it through the static facade Input.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputBackend.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PointerInput.h"
#include "platform/input/Touch.h"

namespace flume {

class ScriptedInputBackend;

class InputSystem : public EngineService {
public:
    // Starts with a ScriptedInputBackend; the player replaces it with its window backend.
    InputSystem();
    ~InputSystem() override;

    int order() const override { return -1000; }  // before every other service
    void beginFrame() override;

    void setBackend(std::unique_ptr<InputBackend> backend);
    InputBackend& backend() { return *backend_; }
    // The backend when it is the scripted one, else null.
    ScriptedInputBackend* scripted();
    // Events a script or a tool adds beside the backend's, whatever the backend is (a scenario's
    // keys in the window): applied in the same frame, after the backend's.
    ScriptedInputBackend& injected() { return *injected_; }

    // Keys (gamepad buttons and mouse buttons included). key() holds while the key is down and in
    // the frame it went down, however soon it came up again.
    bool key(KeyCode k) const;
    bool keyDown(KeyCode k) const;
    bool keyUp(KeyCode k) const;
    bool anyKey() const;
    bool anyKeyDown() const;

    // Axes: "Horizontal" (Left/Right arrows, A/D, left stick x), "Vertical" (Up/Down arrows, W/S,
    // left stick y), "Mouse X" and "Mouse Y" (mouse motion of this frame in pixels × 0.1).
    // axisRaw of a key axis is -1, 0 or +1, or the stick's value when that is larger; axis moves
    // the key part towards its target at 3 units per real second (back to 0 at 3 per second,
    // straight to 0 on reversal). An unknown name logs one error line (once per name) and reads 0.
    float axis(std::string_view name);
    float axisRaw(std::string_view name);

    // Named buttons: "Jump" (Space, gamepad 0), "Submit" (Return, KeypadEnter, gamepad 0),
    // "Cancel" (Escape, gamepad 1), "Fire1" (LeftControl, mouse 0), "Fire2" (LeftAlt, mouse 1),
    // "Fire3" (LeftShift, mouse 2). Unknown names as for axes.
    bool button(std::string_view name);
    bool buttonDown(std::string_view name);
    bool buttonUp(std::string_view name);

    // Mouse buttons 0 (left), 1 (right), 2 (middle).
    bool mouseButton(int b) const;
    bool mouseButtonDown(int b) const;
    bool mouseButtonUp(int b) const;
    Vector3 mousePosition() const { return {mousePosition_.x, mousePosition_.y, 0}; }
    Vector2 mouseDelta() const { return mouseDelta_; }

    // Touches of this frame in the order they began. A touch that ended this frame is still
    // listed, with phase Ended or Canceled, and is gone in the next frame. A touch that began
    // and ended between two frames shows as Began in one frame and Ended in the next.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // An index outside [0, touchCount()) logs an error line and returns a default touch.
    Touch touch(int i) const;
    const std::vector<Touch>& touches() const { return touches_; }

    // When on, the left mouse button also acts as finger 0 (the desktop player, where the mouse
    // stands in for a finger); the pointer steps then carry the finger, not the mouse.
    bool mouseAsTouch = false;

    // Pointer steps of this frame for the UI, in order.
    const std::vector<PointerInput>& pointerSteps() const { return pointerSteps_; }

    float gamepadAxis(GamepadAxis axis) const { return gamepad_[static_cast<std::size_t>(axis)]; }
    float deadZone = 0.19f;

private:
    struct TouchState {
        Touch touch;
        Vector2 lastFramePosition;
        bool endPending = false;  // ended in the frame it began: Ended (or Canceled) next frame
        bool cancelled = false;
    };
    void apply(const InputEvent& e);
    void keyEvent(KeyCode k, bool down);
    void touchEvent(InputEvent::Kind kind, int fingerId, Vector2 position);
    void startTouchFrame();
    void updateAxes();
    bool lookUpAxis(std::string_view name, float& raw, float& smoothed);
    void reportUnknown(std::string_view kind, std::string_view name);
    bool namedButton(std::string_view name, bool (InputSystem::*test)(KeyCode) const);
    TouchState* liveTouch(int fingerId);

    std::unique_ptr<InputBackend> backend_;
    std::unique_ptr<ScriptedInputBackend> injected_;
    std::vector<InputEvent> events_;
    std::array<bool, kKeyCodeCount> held_{};
    std::array<bool, kKeyCodeCount> down_{};
    std::array<bool, kKeyCodeCount> up_{};
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> gamepad_{};
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    std::vector<TouchState> touchStates_;
    std::vector<Touch> touches_;
    std::vector<PointerInput> pointerSteps_;
    // The smoothed key part of "Horizontal" and "Vertical".
    float horizontal_ = 0, vertical_ = 0;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace flume
