/*
 * Forwards each static call to the InputSystem of the current engine and keeps no state of its
 * own. The key, mouse and touch values it returns are those computed when that system began the
 * frame, so repeated reads within a frame agree.
 */
#pragma once
// The static face of the running engine's InputSystem, as game components read input.
#include <string_view>

#include "platform/core/Vector3.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace flume {

class Input {
public:
    // Looked up anew each time, so the calls below follow a change of current engine.
    static InputSystem& system();

    static bool GetKey(KeyCode k) { return system().key(k); }
    static bool GetKeyDown(KeyCode k) { return system().keyDown(k); }
    static bool GetKeyUp(KeyCode k) { return system().keyUp(k); }
    static bool anyKey() { return system().anyKey(); }
    static bool anyKeyDown() { return system().anyKeyDown(); }

    // Names must match exactly, including case; an unknown one is logged and reads 0.
    static float GetAxis(std::string_view name) { return system().axis(name); }
    static float GetAxisRaw(std::string_view name) { return system().axisRaw(name); }
    static bool GetButton(std::string_view name) { return system().button(name); }
    static bool GetButtonDown(std::string_view name) { return system().buttonDown(name); }
    static bool GetButtonUp(std::string_view name) { return system().buttonUp(name); }

    static bool GetMouseButton(int b) { return system().mouseButton(b); }
    static bool GetMouseButtonDown(int b) { return system().mouseButtonDown(b); }
    static bool GetMouseButtonUp(int b) { return system().mouseButtonUp(b); }
    static Vector3 mousePosition() { return system().mousePosition(); }

    static int touchCount() { return system().touchCount(); }
    // Valid for i in [0, touchCount()); the Touch returned is a copy.
    static Touch GetTouch(int i) { return system().touch(i); }
};

}  // namespace flume
