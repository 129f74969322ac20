#pragma once
// One level of the gameplay scene: the designer's notes and the two scene objects the level
// controller fills in at set-up (the level's content and its start point). Owns nothing.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace flume {

struct LevelsData {
    std::string MyCommentsAboutThisLevel;
    std::string LevelHint;
    bool IfLevelConsistTime = false;
    int EnemyCounter = 0;
    float LevelsTime = 0;
    Ref<GameObject> Levels;          // overwritten at set-up with child i of the level parent
    Ref<GameObject> PlayerPosition;  // overwritten at set-up with child i of the position parent
};

}  // namespace flume
