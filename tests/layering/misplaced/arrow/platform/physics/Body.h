#pragma once
// A physics header including render's: an arrow the design forbids.
#include "platform/render/Renderer.h"
