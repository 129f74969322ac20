/*
 * Fetches the InputSystem from the current engine on every call.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"

namespace flume {

InputSystem& Input::system() { return Engine::current().service<InputSystem>(); }

}  // namespace flume
