#pragma once
// One finger on the screen, as Input reports it for the current frame.
#include "platform/core/Vector2.h"

namespace flume {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left, y up
    Vector2 deltaPosition;  // movement since the previous frame; zero in the Began frame
    float deltaTime = 0;    // real seconds since the touch last changed
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace flume
