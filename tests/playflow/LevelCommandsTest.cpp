// The level commands: Retry, Next and Menu with their effects on the stored keys and the scene
// that plays next, the pause and resume ads, the turn flags and the address opener.
#include <gtest/gtest.h>

#include "LevelRig.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdsSdk.h"

namespace flume::test {
namespace {

// Plays small levels up to a chosen state, issues a level command, and checks time scale, sound,
// stored keys and ads at once, then the scene that follows after the load has run. Commands only
// start a load, so finishLoad() must run before the new scene is looked at, and current() must
// then fetch its objects, since the earlier pointers belong to the scene that was replaced. Stored
// level numbers count from 1, while the controller's level index counts from 0.
constexpr float kFrame = 0.25f;

class LevelCommandsTest : public LevelTest {
protected:
    // The scene builder reads the options at each load, so they are set before the first one. Five
    // records make level 5 the last, and a start count of 0 lets the race begin on the first frame
    // after the objective is confirmed.
    LevelCommandsTest() {
        Application::setPlatform(RuntimePlatform::Android);
        options.records = 5;
        options.raceStartCount = 0;
    }
    Level play(int levelNumber) {
        // Stored before loading, because the controller picks its level from this key while the
        // scene is set up.
        PlayerPrefs::setInt(PrefKeys::Level_Number, levelNumber);
        Level l = load(kFrame);
        l.gm->OK_Objective();
        // The start countdown is handled in the frame tick, so the race is released only here and
        // not by the call above.
        tick(1, kFrame);
        return l;
    }
};

TEST_F(LevelCommandsTest, RetryTakesBackACompletionsAdvanceAndReplaysTheSameLevel) {
    enum class Before { Completed, Failed, Skipped, Nothing };
    struct Case {
        const char* name;
        int levelNumber;
        Before before;
        int storedAfter;  // "Level_Number" once Retry has run
        int playedNext;   // the level index of the reloaded scene
    };
    // Completing level 4 stores 5; Retry puts back 4, which plays index 3. Skipping level 2 stores
    // 3 and Retry leaves that alone, so index 2 plays next.
    const Case cases[] = {
        {"completed level 4", 4, Before::Completed, 4, 3},
        {"completed the last level", 5, Before::Completed, 5, 4},
        {"failed", 2, Before::Failed, 2, 1},
        {"skipped", 2, Before::Skipped, 3, 2},
        {"nothing", 3, Before::Nothing, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one preference store, so unlocks from an earlier case must be wiped. Six
        // keys are needed for five levels, because completing the last one also unlocks index 5.
        for (int i = 0; i < 6; ++i) PlayerPrefs::setInt(PrefKeys::levelUnlockKey(0, i), 0);
        Level l = play(c.levelNumber);
        const int index = c.levelNumber - 1;
        if (c.before == Before::Completed) {
            l.gm->OnLevelComplete();
            runFor(9.5f, kFrame);  // to the frozen end
            // Shows that the completion did advance the number, even past the last level (5
            // becomes 6); otherwise the check after Retry would prove nothing.
            ASSERT_EQ(key(PrefKeys::Level_Number), c.levelNumber + 1);
        } else if (c.before == Before::Failed) {
            l.gm->OnLevelFail();
            runFor(3.5f, kFrame);
        } else if (c.before == Before::Skipped) {
            l.gm->OnFailAndRewardComplete();
        }
        // A Ref reads false once its object is destroyed, so it can be tested after the reload,
        // when the raw pointer must no longer be used.
        Ref<gameManager> old(l.gm);
        l.gm->Retry();
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(l.gm->BtnSFX->isPlaying());
        EXPECT_EQ(key(PrefKeys::Level_Number), c.storedAfter);
        if (c.before == Before::Completed) {
            EXPECT_EQ(unlock(index), 1);      // the level just replayed
            EXPECT_EQ(unlock(index + 1), 1);  // the next one stays unlocked
        } else if (c.before != Before::Skipped) {
            EXPECT_EQ(unlock(index), 0);
        }
        finishLoad();
        Level next = current();
        // Fatal on failure, since the lines below go through this pointer.
        ASSERT_NE(next.gm, nullptr);
        EXPECT_FALSE(old) << "the old controller is gone";
        EXPECT_EQ(next.gm->LevelNumber, c.playedNext);
        EXPECT_TRUE(next.contents[static_cast<std::size_t>(c.playedNext)]->activeSelf());
    }
}

TEST_F(LevelCommandsTest, NextReloadsTheActiveSceneAndPlaysWhatTheStoredNumberNames) {
    Level l = play(2);
    Ref<gameManager> old(l.gm);
    l.gm->Next();  // nothing completed: the same level again
    EXPECT_EQ(Time::timeScale(), 1.0f);
    finishLoad();
    Level again = current();
    EXPECT_FALSE(old) << "the old controller is gone";
    EXPECT_EQ(again.gm->LevelNumber, 1);
    EXPECT_TRUE(again.objective->activeSelf());  // from its set-up
    EXPECT_FALSE(again.gm->IsCounterStart);

    // The reloaded scene is back at its objective panel, so the race has to be released again
    // before it can be completed.
    again.gm->OK_Objective();
    tick(1, kFrame);
    again.gm->OnLevelComplete();
    runFor(9.5f, kFrame);
    again.gm->Next();  // after the completion: the next level
    finishLoad();
    EXPECT_EQ(current().gm->LevelNumber, 2);
    EXPECT_EQ(key(PrefKeys::Level_Number), 3);
}

TEST_F(LevelCommandsTest, MenuRestoresTimeAndSoundAsksForTheLoadingAdsAndLoadsTheMainMenu) {
    // The ad objects are made first and survive scene loads, so they are still there when the
    // level and later the menu load.
    startAds();
    AdNetwork& net = AdsSdk::network();
    Level l = play(1);
    EXPECT_FALSE(net.bannerShowing());
    // Pausing first gives Menu something to undo: time stopped, sound muted and the pause latch
    // set.
    l.gm->Pause();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    l.gm->Menu();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(net.bannerShowing());
    EXPECT_FALSE(AdsManager::instance->IsOnce);  // the loading place clears the pause latch
    finishLoad();
    EXPECT_EQ(SceneManager::get().activeScene().name(), "MainMenu");
    // The main menu builds no controller, so the shared reference must have emptied with the old
    // scene.
    EXPECT_FALSE(gameManager::instance);
}

TEST_F(LevelCommandsTest, PauseAndResumeAskForTheirAdPlaces) {
    AdsManager* ads = startAds();
    AdNetwork& net = AdsSdk::network();
    Level l = play(1);
    l.gm->Pause();
    EXPECT_TRUE(net.bannerShowing());
    EXPECT_TRUE(ads->IsOnce);
    l.gm->Resume();
    EXPECT_FALSE(net.bannerShowing());
    EXPECT_FALSE(ads->IsOnce);
    // The resume countdown lasts 3 seconds, 12 frames of 0.25; this runs 13, one to spare.
    runFor(3.25f, kFrame);
    EXPECT_TRUE(l.gm->IsGameStart);
}

TEST_F(LevelCommandsTest, CommandsWithoutAnAdManagerActTheSame) {
    // No ad manager is started and the fixture clears its instance, so the commands run here
    // without one.
    Level l = play(1);
    l.gm->Pause();
    EXPECT_TRUE(l.dialogs[0]->activeSelf());
    l.gm->Resume();
    EXPECT_FALSE(l.dialogs[0]->activeSelf());
    l.gm->Menu();
    finishLoad();
    EXPECT_EQ(SceneManager::get().activeScene().name(), "MainMenu");
}

TEST_F(LevelCommandsTest, TurnFlagsFollowTheControlsAlsoWhilePausedAndUrlsOpen) {
    Level l = play(1);
    l.gm->RotationPlayer(true);
    l.gm->RotationPlayerLeft(true);
    EXPECT_TRUE(l.gm->IsRotatePlayer);
    EXPECT_TRUE(l.gm->IsRotatePlayerLeft);
    l.gm->Pause();
    // Only the first flag is released, which shows that the two are independent and that a control
    // let go during a pause does not stay stuck on.
    l.gm->RotationPlayer(false);
    EXPECT_FALSE(l.gm->IsRotatePlayer);
    EXPECT_TRUE(l.gm->IsRotatePlayerLeft);

    l.gm->buttonClick();
    EXPECT_TRUE(l.gm->BtnSFX->isPlaying());
    l.gm->OpenUrl("https://example.org/privacy");
    EXPECT_EQ(Application::openedUrls().back(), "https://example.org/privacy");
}

}  // namespace
}  // namespace flume::test
