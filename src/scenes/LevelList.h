#pragma once
// The level list both the main menu and the stand-alone level selection show: a button per level
// (each bound to levelSetting with its level number, its first child the selection highlight), the
// hint label and the flashing Next. The caller adds its own back button.
#include "content/Content.h"

namespace flume {

class levelManager1;

void addLevelList(levelManager1* levels, const Content& content);

}  // namespace flume
