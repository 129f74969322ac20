/*
 * Input made by method calls instead of devices. Each call fills in one event and appends it to a
 * queue, and polling hands the whole queue over and empties it. Keys, mouse and gamepad need no
 * other state, but touches also record where each finger was last, because a lift is given just an
 * id and its event still carries a position. Repeats are not filtered: two presses in a row queue
 * two events.
 */
#include "platform/input/ScriptedInputBackend.h"

namespace flume {

namespace {
// Sets the kind alone; the caller fills in what that kind uses, and the other fields keep their
// InputEvent defaults.
InputEvent event(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}
}  // namespace

void ScriptedInputBackend::pollEvents(std::vector<InputEvent>& out) {
    // Appended, so whatever the caller already has in out stays ahead of these events.
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

void ScriptedInputBackend::pressKey(KeyCode k) {
    auto e = event(InputEvent::Kind::KeyDown);
    e.key = k;
    push(e);
}
void ScriptedInputBackend::releaseKey(KeyCode k) {
    auto e = event(InputEvent::Kind::KeyUp);
    e.key = k;
    push(e);
}

void ScriptedInputBackend::moveMouse(Vector2 position) {
    auto e = event(InputEvent::Kind::MouseMove);
    e.position = position;
    push(e);
}
void ScriptedInputBackend::pressMouse(int button) {
    auto e = event(InputEvent::Kind::MouseButtonDown);
    e.button = button;
    push(e);
}
void ScriptedInputBackend::releaseMouse(int button) {
    auto e = event(InputEvent::Kind::MouseButtonUp);
    e.button = button;
    push(e);
}

void ScriptedInputBackend::touchBegin(int fingerId, Vector2 position) {
    pushTouch(InputEvent::Kind::TouchBegin, fingerId, position);
}
void ScriptedInputBackend::touchMove(int fingerId, Vector2 position) {
    pushTouch(InputEvent::Kind::TouchMove, fingerId, position);
}
void ScriptedInputBackend::touchEnd(int fingerId) { pushLift(InputEvent::Kind::TouchEnd, fingerId); }
void ScriptedInputBackend::touchCancel(int fingerId) { pushLift(InputEvent::Kind::TouchCancel, fingerId); }

void ScriptedInputBackend::pushTouch(InputEvent::Kind kind, int fingerId, Vector2 position) {
    auto e = event(kind);
    e.fingerId = fingerId;
    e.position = position;
    fingers_[fingerId] = position;
    push(e);
}

void ScriptedInputBackend::pushLift(InputEvent::Kind kind, int fingerId) {
    auto e = event(kind);
    e.fingerId = fingerId;
    // A lift for an id with no finger down is still queued, at the event's default position.
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) {
        e.position = it->second;
        fingers_.erase(it);
    }
    push(e);
}

void ScriptedInputBackend::setGamepadAxis(GamepadAxis axis, float value) {
    auto e = event(InputEvent::Kind::GamepadAxisMotion);
    e.axis = axis;
    e.value = value;
    push(e);
}
void ScriptedInputBackend::pressGamepadButton(int button) { pressKey(joystickButton(button)); }
void ScriptedInputBackend::releaseGamepadButton(int button) { releaseKey(joystickButton(button)); }

}  // namespace flume
