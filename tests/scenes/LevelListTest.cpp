// The level list of the main menu as a player meets it: the chosen level's highlight sweeps while
// every other one stands at the idle strip, Next pulses once a level is chosen, locked levels show
// a lock and passed ones a tick, and the grid is laid out from the number of levels.
#include <algorithm>
#include <string>
#include <vector>

#include "content/Content.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneRig.h"



namespace flume {
namespace {

class LevelListTest : public test::SceneRig {
protected:
    // The main menu's level list with levels 1 to `unlocked` open.
    void openLevelList(int unlocked, std::shared_ptr<const GameContent> content = nullptr) {
        for (int i = 1; i < unlocked; ++i) PlayerPrefs::setInt("levels_0_" + std::to_string(i), 1);
        loadMenu(std::move(content));
        press("MainMenuController.mainToStoreNext");
        press("StoreManager.Select");
        tick();
        ASSERT_TRUE(find("LevelListScreen")->activeInHierarchy());
    }
    float fill(int level) { return component<Image>("Highlight" + std::to_string(level))->fillAmount(); }
    bool animating(int level) { return component<Animator>("Highlight" + std::to_string(level))->isActiveAndEnabled(); }
    float nextAlpha() {
        auto* group = component<CanvasGroup>("LevelNextButton");
        return group ? group->alpha() : -1;
    }
};

TEST_F(LevelListTest, OnlyTheChosenHighlightSweepsAndNextPulsesOnceALevelIsChosen) {
    openLevelList(3);
    const int count = static_cast<int>(shipped().data.levels.size());
    // Nothing chosen yet: every highlight shows the idle strip and Next stands still.
    for (int n = 1; n <= count; ++n) EXPECT_FLOAT_EQ(fill(n), 0.15f) << "level " << n;
    tick(30);
    EXPECT_FLOAT_EQ(nextAlpha(), 1.0f);

    for (int chosen : {3, 2}) {
        press("levelManager1.levelSetting(" + std::to_string(chosen) + ")");
        EXPECT_EQ(PlayerPrefs::getInt("Level_Number"), chosen);
        float lowest = 1, highest = 0, dimmest = 1, brightest = 0;
        for (int frame = 0; frame < 90; ++frame) {
            tick();
            lowest = std::min(lowest, fill(chosen));
            highest = std::max(highest, fill(chosen));
            dimmest = std::min(dimmest, nextAlpha());
            brightest = std::max(brightest, nextAlpha());
            for (int n = 1; n <= count; ++n) {
                if (n == chosen) continue;
                ASSERT_FLOAT_EQ(fill(n), 0.15f) << "level " << n << " while " << chosen << " is chosen";
            }
        }
        EXPECT_TRUE(animating(chosen));
        EXPECT_LT(lowest, 0.25f) << "the sweep comes back down to the strip";
        EXPECT_GT(highest, 0.95f) << "the sweep fills the button";
        EXPECT_LT(dimmest, 0.5f) << "Next fades out";
        EXPECT_GT(brightest, 0.9f) << "and in again";
        EXPECT_EQ(component<Text>("LevelHintTxt")->textUtf8(), shipped().data.levels[static_cast<std::size_t>(chosen - 1)].objective);
    }
    EXPECT_FALSE(animating(3)) << "choosing level 2 stops level 3's sweep";
}

TEST_F(LevelListTest, LockedLevelsShowALockAndPassedLevelsATick) {
    openLevelList(4);  // levels 1 to 3 passed, 4 open
    const int count = static_cast<int>(shipped().data.levels.size());
    for (int n = 1; n <= count; ++n) {
        const std::string level = std::to_string(n);
        EXPECT_EQ(find("Lock" + level)->activeInHierarchy(), n > 4) << "level " << n;
        EXPECT_EQ(find("Passed" + level)->activeInHierarchy(), n < 4) << "level " << n;
    }
}

// With a sixteenth level (or more) as data only, every level button stays clear of the others and
// of what sits below the grid, in the main menu and in the stand-alone level selection alike.
TEST_F(LevelListTest, ButtonsLaidOutFromTheCountStayClearOfEachOtherAndOfBack) {
    for (int levels : {16, 24}) {
        for (const char* scene : {"MainMenu", "LevelSelection"}) {
            SCOPED_TRACE(std::string(scene) + " with " + std::to_string(levels) + " levels");
            Content data = shipped().data;
            while (static_cast<int>(data.levels.size()) < levels) data.levels.push_back(data.levels.back());
            restart();
            auto content = GameContent::fromData(data);
            if (std::string(scene) == "MainMenu")
                openLevelList(1, content);
            else
                load(scene, content);
            std::vector<std::pair<std::string, Rect>> fixed;
            for (const char* name : {"LevelsBackButton", "LevelNextButton", "LevelHintTxt", "LevelListTitle"})
                fixed.emplace_back(name, component<RectTransform>(name)->screenRect());
            std::vector<Rect> buttons;
            for (int n = 1; n <= levels; ++n) {
                const Rect r = component<RectTransform>("LevelButton" + std::to_string(n))->screenRect();
                EXPECT_GT(r.width, 60) << "level " << n << " is big enough for a finger";
                for (std::size_t k = 0; k < buttons.size(); ++k) EXPECT_FALSE(test::overlap(r, buttons[k])) << n << " and " << k + 1;
                for (auto& [name, f] : fixed) EXPECT_FALSE(test::overlap(r, f)) << "level " << n << " and " << name;
                buttons.push_back(r);
            }
        }
    }
}

}  // namespace
}  // namespace flume
