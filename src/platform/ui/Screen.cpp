/*
 * Forwards both size queries to the current UiSystem and holds no state.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/UiSystem.h"

namespace flume {

int Screen::width() { return UiSystem::current().screenWidth(); }
int Screen::height() { return UiSystem::current().screenHeight(); }

}  // namespace flume
