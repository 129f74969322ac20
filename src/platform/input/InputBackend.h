#pragma once
// Where raw input comes from: the window system in the player, a script in tests and headless
// runs. InputSystem drains the backend once per frame, at the start of the frame.
#include <vector>

#include "platform/input/InputEvent.h"

namespace flume {

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Appends every event that happened since the previous call, oldest first.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
};

}  // namespace flume
