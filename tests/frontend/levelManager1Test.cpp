// The level list: unlocking from the stored keys once per load, choosing levels with the
// highlight and the armed next button, starting play with and without an ad manager, the hint,
// and the two wiring faults.
#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "frontend/levelManager1.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "world/flasher.h"

namespace flume {
namespace {

// The raw pointers `panel` and `lm` belong to the latest `list()` call. A test that restarts the
// engine has to call `list()` again before it uses them or the helpers that read `lm`.
class levelManager1Test : public test::FrontendFixture {
protected:
    // A level list of `levels` buttons, each with its highlight child; every button starts
    // interactable, as a scene may leave it.
    levelManager1* list(int levels) {
        makeMenu();
        panel = make("LevelsPanel");
        lm = panel->addComponent<levelManager1>();
        for (int i = 0; i < levels; ++i) {
            GameObject* b = make("Level" + std::to_string(i + 1), panel->transform());
            // The highlight is the only child given to the button, which is why `highlight()` can
            // take child 0. Another child created ahead of it would be picked up instead.
            GameObject* h = make("Highlight", b->transform());
            h->addComponent<Animator>();
            // A full fill differs from the 0.15 checked after a choice, so that value can only
            // come from `levelSetting`.
            h->addComponent<Image>()->setFillAmount(1);
            lm->levelButton.emplace_back(b->addComponent<Button>());
        }
        GameObject* next = make("NextBtn", panel->transform());
        lm->NextBtn = next->addComponent<Button>();
        // It starts disabled, so `nextFlashing()` turning true shows that choosing a level
        // switched it on.
        next->addComponent<flasher>()->setEnabled(false);
        lm->LevelHintTxt = make("Hint", panel->transform())->addComponent<Text>();
        lm->LevelHintTxt->setText("scene text");
        lm->LevelsHint = {"Hold on tight", "Mind the loop", "Jump the gap"};
        lm->Loading = make("Loading")->addComponent<LoadingScreenLoader>();
        return lm;
    }
    std::vector<bool> pressable() const {
        std::vector<bool> out;
        for (auto& b : lm->levelButton) out.push_back(b->interactable());
        return out;
    }
    static GameObject* highlight(const Ref<Button>& b) { return b->transform()->getChild(0)->gameObject(); }
    std::vector<bool> animating() const {
        std::vector<bool> out;
        for (auto& b : lm->levelButton) out.push_back(highlight(b)->getComponent<Animator>()->enabled());
        return out;
    }
    bool nextFlashing() const { return lm->NextBtn->getComponent<flasher>()->enabled(); }

    GameObject* panel = nullptr;
    levelManager1* lm = nullptr;
};

// Keys count levels from zero within a level set: `levels_0_4` opens the fifth button of set 0. In
// the second case `levels_0_2` holds 2 and its button stays locked, since just the value 1
// unlocks. In the third, set 3 is current, so `levels_0_1` is ignored and `levels_3_2` opens the
// third button.
TEST_F(levelManager1Test, ButtonsArePressableExactlyWhenTheirKeyHoldsOne) {
    struct Case {
        const char* name;
        int sceneNumber;
        std::vector<std::pair<std::string, int>> stored;
        std::vector<bool> want;
    };
    const std::vector<Case> cases = {
        {"fresh install", 0, {}, {true, false, false, false, false}},
        {"played on", 0, {{"levels_0_1", 1}, {"levels_0_2", 2}, {"levels_0_4", 1}}, {true, true, false, false, true}},
        {"another level set", 3, {{"levels_0_1", 1}, {"levels_3_2", 1}}, {true, false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartEngine();
        prefs.deleteAll();
        // A zero is left unwritten, so the first two cases also cover a missing key, which must
        // read as level set 0.
        if (c.sceneNumber) PlayerPrefs::setInt(PrefKeys::SceneNumber, c.sceneNumber);
        for (auto& [key, value] : c.stored) PlayerPrefs::setInt(key, value);
        list(5);
        tick();
        EXPECT_EQ(pressable(), c.want);
        // No case stores this key, so the list's own start must have written it. That is how the
        // first level is open on a fresh install.
        EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::levelUnlockKey(c.sceneNumber, 0)), 1);
        EXPECT_FALSE(lm->NextBtn->interactable());
        EXPECT_FALSE(clicked());
    }
}

TEST_F(levelManager1Test, TheUnlockStateIsReadOncePerLoadOfTheScene) {
    list(3);
    tick();
    // Index 1 is the second button. Reading the keys again when the panel is shown would give
    // true, true, false below.
    PlayerPrefs::setInt("levels_0_1", 1);  // a level completed meanwhile
    panel->setActive(false);
    tick();
    panel->setActive(true);
    tick();
    EXPECT_EQ(pressable(), (std::vector<bool>{true, false, false}));
}

TEST_F(levelManager1Test, ChoosingTwoLevelsInTurnLeavesOnlyTheLastHighlightedAndArmsNext) {
    list(5);
    tick();
    // Level numbers count from one, so 3 means button index 2, while the stored number stays 3.
    // The level is still locked here: the call bypasses the button, and `levelSetting` accepts it
    // regardless.
    lm->levelSetting(3);
    EXPECT_TRUE(clicked());
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::Level_Number), 3);
    EXPECT_EQ(animating(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_TRUE(lm->NextBtn->interactable());
    EXPECT_TRUE(nextFlashing());
    EXPECT_TRUE(lm->IsLevelSelected);

    lm->levelSetting(5);
    EXPECT_TRUE(clicked());
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::Level_Number), 5);
    EXPECT_EQ(animating(), (std::vector<bool>{false, false, false, false, true}));
    // The fill is reset on every highlight, including the chosen one and those of buttons that
    // were never chosen.
    for (auto& b : lm->levelButton) EXPECT_FLOAT_EQ(highlight(b)->getComponent<Image>()->fillAmount(), 0.15f);
    EXPECT_TRUE(nextFlashing());
}

TEST_F(levelManager1Test, ANumberOutsideTheButtonsIsOneErrorLineAndNothingElse) {
    list(5);
    tick();
    // A valid number is stored first, so that a rejected call which still wrote its argument would
    // show up. With five buttons the accepted range is 1 to 5, and 0 and 6 lie just outside it.
    PlayerPrefs::setInt(PrefKeys::Level_Number, 2);
    for (int n : {0, 6, -1}) {
        SCOPED_TRACE(n);
        lm->levelSetting(n);
        EXPECT_EQ(takeErrors().size(), 1u);
        EXPECT_FALSE(clicked());
        EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::Level_Number), 2);
        // All animators are still enabled as the fixture created them, so the number is refused
        // before any highlight is switched off.
        EXPECT_EQ(animating(), (std::vector<bool>(5, true)));  // untouched
        EXPECT_FALSE(lm->NextBtn->interactable());
        EXPECT_FALSE(nextFlashing());
        EXPECT_FALSE(lm->IsLevelSelected);
    }
}

TEST_F(levelManager1Test, TheHintOfTheStoredLevelAndANumberOutsideTheHints) {
    list(5);
    tick();
    // Level 2 takes the hint at index 1. A successful lookup also clears `IsLevelSelected`, which
    // is why the loop below sets it again each time.
    lm->levelSetting(2);
    lm->LevelsHintSettings();
    EXPECT_EQ(lm->LevelHintTxt->textUtf8(), "Mind the loop");
    EXPECT_FALSE(lm->IsLevelSelected);

    // Level 4 has a button but no hint, so the limit here is the length of `LevelsHint`, not of
    // `levelButton`. On a miss both the earlier text and the flag stay.
    for (int n : {0, 4}) {  // three hints for five levels
        SCOPED_TRACE(n);
        lm->IsLevelSelected = true;
        PlayerPrefs::setInt(PrefKeys::Level_Number, n);
        lm->LevelsHintSettings();
        EXPECT_EQ(takeErrors().size(), 1u);
        EXPECT_EQ(lm->LevelHintTxt->textUtf8(), "Mind the loop");
        EXPECT_TRUE(lm->IsLevelSelected);
    }
}

TEST_F(levelManager1Test, NextLoadsGamePlayAndAsksForTheLoadingAdsOnlyWhenAnAdManagerLives) {
    for (bool withAds : {false, true}) {
        SCOPED_TRACE(withAds ? "with an ad manager" : "without");
        restartEngine();
        // The restart comes first and the scene is registered on the new engine, before anything
        // can ask to load it.
        engine->scenes().registerScene("GamePlay", [](Scene&) {});
        list(3);
        AdsManager* ads = nullptr;
        if (withAds) {
            ads = make("AdsManager")->addComponent<AdsManager>();
            ads->IsOnce = true;  // the place Loading clears the pause latch
        }
        tick();
        lm->levelSetting(1);
        EXPECT_TRUE(clicked());
        lm->Next();
        EXPECT_TRUE(clicked());
        if (ads) {
            EXPECT_FALSE(ads->IsOnce);
        }
        // The load goes through the loading screen, so the test lets time run before it looks at
        // the active scene.
        runFor(1);
        EXPECT_EQ(engine->scenes().activeScene().name(), "GamePlay");
        EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::Level_Number), 1);
    }
}

}  // namespace
}  // namespace flume
