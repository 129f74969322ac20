#pragma once
// The windowed player: SDL2 window, OpenGL renderer, sound device and controls.
#include "app/Options.h"

namespace flume {

// Returns the process's exit code.
int runPlayer(const Options& options);

}  // namespace flume
