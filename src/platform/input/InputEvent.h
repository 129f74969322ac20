#pragma once
// One raw event from an input backend. Backends report them in the order they happened; Input
// applies every event since the previous frame at the start of the next one.
#include "platform/core/Vector2.h"
#include "platform/input/KeyCode.h"

namespace flume {

// Sticks are in [-1, 1] with right and up positive; triggers in [0, 1].
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,      // key (gamepad buttons are keys too)
        MouseMove,  // position: the new pointer position
        MouseButtonDown,
        MouseButtonUp,  // button 0 left, 1 right, 2 middle
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,        // fingerId, position
        GamepadAxisMotion,  // axis, value
    };
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin bottom-left, y up
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;
};

}  // namespace flume
