#pragma once
// The backend of tests and headless runs: each call queues one event, and the queue is applied,
// in call order, at the start of the next frame. Pressing and releasing before one frame gives
// a key that went down and up in that frame.
#include <map>
#include <vector>

#include "platform/input/InputBackend.h"

namespace flume {

class ScriptedInputBackend : public InputBackend {
public:
    void pollEvents(std::vector<InputEvent>& out) override;

    void pressKey(KeyCode k);
    void releaseKey(KeyCode k);

    void moveMouse(Vector2 position);
    void pressMouse(int button = 0);
    void releaseMouse(int button = 0);

    void touchBegin(int fingerId, Vector2 position);
    void touchMove(int fingerId, Vector2 position);
    void touchEnd(int fingerId);
    void touchCancel(int fingerId);

    void setGamepadAxis(GamepadAxis axis, float value);
    void pressGamepadButton(int button);
    void releaseGamepadButton(int button);

    void push(const InputEvent& e) { queue_.push_back(e); }
    bool empty() const { return queue_.empty(); }

private:
    // A finger down or moving: remembered at `position` for its end event.
    void pushTouch(InputEvent::Kind kind, int fingerId, Vector2 position);
    // A finger lifted or cancelled: reported where it was last, then forgotten.
    void pushLift(InputEvent::Kind kind, int fingerId);

    std::vector<InputEvent> queue_;
    std::map<int, Vector2> fingers_;  // last position of each finger down, for its end event
};

}  // namespace flume
