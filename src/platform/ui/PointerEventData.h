#pragma once
// What a pointer event tells the behaviour that receives it (onPointerDown, onPointerUp,
// onPointerClick, onBeginDrag, onDrag, onEndDrag).
//
// Two kinds of delivery use the same callbacks:
// - widget events (raw = false): hit-tested; they go to the object under the pointer that takes
//   pointer events (see UiSystem) and to every live behaviour on it;
// - raw events (raw = true): every pointer step, pressed (onPointerDown), moved while pressed
//   (onDrag) and released or cancelled (onPointerUp), whatever lies under the pointer; they go
//   to the behaviours that asked for them with UiSystem::addRawListener. Several may come in one
//   frame, all during the input step at the start of the frame.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace flume {

struct PointerEventData {
    // Fingers: their finger id; mouse: -1 left, -2 right, -3 middle; fingers a tool presses for a
    // test or a bot start at 1000.
    int pointerId = 0;
    int button = 0;          // 0 for fingers and the left button
    Vector2 position;        // screen pixels, origin bottom-left, y up
    Vector2 delta;           // movement since this pointer's previous step
    Vector2 pressPosition;   // where the pointer went down
    bool dragging = false;   // moved past the drag threshold since it went down
    bool cancelled = false;  // released by a cancelled touch: no click follows
    bool raw = false;
    Ref<GameObject> pointerPress;  // the object that received this pointer's down
    Ref<GameObject> hit;           // the topmost raycast target under the pointer, if any
};

}  // namespace flume
