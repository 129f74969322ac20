#pragma once
// The side of the screen a sliding panel comes in from.
#include <cstdint>

namespace flume {

enum class SlideType : std::int32_t { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

}  // namespace flume
