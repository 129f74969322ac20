/*
 * Puts an outcome into one readable line, naming the control and, when blocked, the widget in the
 * way.
 */
#include "platform/ui/UiActionResult.h"

namespace flume {

std::string UiActionResult::message() const {
    switch (status) {
        case Status::Ok:
            return "ok";
        case Status::NotFound:
            return "no active control bound to " + control;
        case Status::NotInteractable:
            return control + " is not interactable";
        case Status::Blocked:
            return control + " is blocked by " + blocker;
        case Status::OffScreen:
            return control + " is not under a pointer at its centre";
    }
    // Reached only when status holds a value outside the enum.
    return "unknown";
}

}  // namespace flume
