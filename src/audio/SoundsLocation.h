#pragma once
// The places of the game that pick which music and sounds play (SoundsManager::Play_Sound).
#include <cstdint>

namespace flume {

enum class SoundsLocation : std::int32_t {
    MainMenu = 0,
    GamePlayMusic = 1,
    LevelSelection = 2,
    Store = 3,
    Pause = 4,
    LevelComplete = 5,
    LevelFail = 6,
    pickup = 7,
    ButtonSound = 8,
    Resume = 9,
};

}  // namespace flume
