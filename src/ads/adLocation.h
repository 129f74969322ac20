#pragma once
// The places of the game that may ask for ads; stored as a 32-bit integer.
#include <cstdint>

namespace flume {

enum class adLocation : std::int32_t {
    MainMenu = 0,
    ModeSelection = 1,
    LevelSelection = 2,
    Store = 3,
    Loading = 4,
    Pause = 5,
    Resume = 6,
    GamePlay = 7,
    LevelComplete = 8,
    LevelFail = 9,
    Restart = 10,
    RewardedVideo = 11,
};

}  // namespace flume
