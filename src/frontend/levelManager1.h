#pragma once
// The level list: one button per level, pressable once the level is unlocked by earlier play.
// Pressing one records its level number under "Level_Number", highlights it and arms the next
// button, which asks for the loading-time ads and loads the gameplay scene. The unlock state is
// read from the stored keys once per load of the scene, before the list's first frame.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/loading/LoadingScreenLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace flume {

class levelManager1 : public Behaviour {
public:
    // Element i is the button of level i + 1. Its first child carries an animator and a fill image,
    // together the button's selection highlight.
    std::vector<Ref<Button>> levelButton;
    std::vector<std::string> LevelsHint;  // element i: the hint of level i + 1
    Ref<Button> NextBtn;                  // carries a flasher, enabled once a level is chosen
    Ref<Text> LevelHintTxt;
    bool IsLevelSelected = false;
    Ref<LoadingScreenLoader> Loading;

    // levelNum from 1 to the number of level buttons; any other number is a wiring fault, logged
    // as one error line and otherwise ignored.
    void levelSetting(int levelNum);
    void Next();
    void buttonClick();
    // The hint of the level stored under "Level_Number"; a number outside the hints is logged as one
    // error line and otherwise ignored.
    void LevelsHintSettings();
    void LevelsUnlocking();

protected:
    void start() override;  // LevelsUnlocking, once per load of the scene
};

}  // namespace flume
