#pragma once
// One step of a pointer (a finger or a held mouse button) during a frame, in the order it
// happened. InputSystem derives them from the raw events; the UI turns them into widget events.
#include "platform/core/Vector2.h"

namespace flume {

struct PointerInput {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    // Fingers use their finger id (0 and up); mouse buttons -1 (left), -2 (right), -3 (middle).
    int pointerId = 0;
    int button = 0;    // 0 for fingers and the left button
    Vector2 position;  // screen pixels, origin bottom-left, y up
};

}  // namespace flume
