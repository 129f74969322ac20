#pragma once
// Which screen a stand-alone rewarded loader sits on; tags its reward log line. A 32-bit integer.
#include <cstdint>

namespace flume {

enum class ActiveScene : std::int32_t { MainMenu = 0, Selection = 1, Level = 2, Gameplay = 3 };

}  // namespace flume
