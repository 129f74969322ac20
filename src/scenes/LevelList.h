#pragma once
// The level list both the main menu and the stand-alone level selection show: a button per level,
// laid out in a grid from the number of levels (each bound to levelSetting with its level number,
// its first child the animated selection highlight, with a lock while it cannot be pressed and a
// tick once passed), the hint of the chosen level and the pulsing Next. The caller adds its own
// back button at kBackButton.
#include "content/Content.h"
#include "platform/core/Vector2.h"

namespace flume {

class levelManager1;

struct LevelListLayout {
    static constexpr Vector2 kBackButton{-250, -800};
    static constexpr Vector2 kBackSize{300, 140};
};

void addLevelList(levelManager1* levels, const Content& content);

}  // namespace flume
