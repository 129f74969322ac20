#pragma once
// The outcome of pressing or setting a control as a finger would, for tests, scenarios and the
// bot: it says why nothing happened.
#include <string>

namespace flume {

struct UiActionResult {
    enum class Status {
        Ok,
        NotFound,         // no active control bound to the handler (or the control is gone)
        NotInteractable,  // found, but the control or a canvas group above it refuses input
        Blocked,          // another widget is on top at the control's centre: `blocker`
        OffScreen,        // nothing catches a pointer at the control's centre
    };
    Status status = Status::Ok;
    std::string control;  // the handler or the control's object name
    std::string blocker;  // the name of the widget on top, for Blocked

    explicit operator bool() const { return status == Status::Ok; }
    // "ok", "no active control bound to X", "X is not interactable", "X is blocked by Y", ...
    std::string message() const;
};

}  // namespace flume
