#pragma once
// A render header reaching a game folder by a path from its own place: the include trees cannot
// refuse it, the check of the sources must.
#include "../../world/SmoothFollowCamera.h"
