// Retry, Next and Menu end the level they are pressed in: from the press on, nothing of that level
// acts, not during the loading bar's half second nor after it. Each case plays a real level of the
// gameplay scene to a fall or to the finish, presses the command a given time later, and looks at
// what the next scene got: ads and offers, saved progress, coins, the listener and the time scale.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "ads/MobAdsNetwork.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "playflow/gameManager.h"
#include "rider/PlayerControl.h"
#include "soak/GameRun.h"

namespace flume::test {
namespace {

enum class Outcome { Fall, Finish };

struct Leaving {
    const char* name;
    Outcome outcome;
    int level;             // number, from 1
    double after;          // seconds from the fall or the finish to the press
    bool fromPause;        // pressed on the pause panel, paused just before
    const char* command;   // the handler pressed
    const char* scene;     // where the command leads
};

// What the scene after the command was given by the old level, watched for a few seconds.
struct Afterwards {
    int interstitials = 0;   // full-screen ads that opened after the press (each is closed at once)
    bool offerShown = false;  // the rewarded offer came up
    bool rewardShown = false;
    int levelNumber = 0;      // "Level_Number" at the end
    int cash = 0;             // "Cash" at the end
    int playedIndex = -1;     // the new level's index, when the command reloads the level
    float volume = 0, timeScale = 0;
};

class LeavingALevelTest : public ::testing::Test {
protected:
    AdNetwork& ads() { return run.engine().service<AdNetwork>(); }

    // Closes a full-screen ad that is open, as the player would; counts it when `count`.
    void closeAds(int* count = nullptr) {
        if (ads().openFullScreenAd() && ads().finishFullScreenAd(AdNetwork::Finish::ClosedEarly) && count) ++*count;
    }

    // Frames for `seconds`, closing ads as they open.
    void play(double seconds, int* count = nullptr) {
        run.runUntil(seconds, [&] {
            closeAds(count);
            return false;
        });
    }

    // Plays `level` to the moment its outcome begins: hands off to a fall, steered to the finish.
    void rideTo(Outcome outcome, int level) {
        gameManager::RateCounter = 0;  // no rating prompt over the panels
        run.enterLevel(level, outcome == Outcome::Finish);
        const int completions = gameManager::RateCounter;
        const bool reached = run.runUntil(150, [&] {
            closeAds();
            if (outcome == Outcome::Finish) return gameManager::RateCounter != completions;
            PlayerControl* rider = PlayerControl::instance.get();
            return rider && rider->IsOnce;
        });
        ASSERT_TRUE(reached) << "the ride never reached its " << (outcome == Outcome::Finish ? "finish" : "fall");
    }

    // Presses as a finger would once any ad is closed and any offer put aside.
    void press(const std::string& handler) {
        closeAds();
        ASSERT_EQ(run.pressWhenReady(handler), "") << handler;
    }

    Afterwards leave(const Leaving& c) {
        rideTo(c.outcome, c.level);
        if (::testing::Test::HasFatalFailure()) return {};
        play(c.after - (c.fromPause ? run.dt() : 0));
        if (c.fromPause) {
            press("gameManager.Pause");
            run.frame();
        }
        // The rewarded offer, when it is up, is put aside as a player on the way out would.
        if (AdsManager* manager = AdsManager::instance.get(); manager && manager->UnlockLevelPopup->activeSelf())
            press("AdsManager.RewardedVideoCancel");
        press(c.command);

        Afterwards a;
        const int loads = run.sceneLoads();
        run.runUntil(5, [&] {
            closeAds(&a.interstitials);
            return run.sceneLoads() != loads;
        });
        EXPECT_EQ(run.engine().scenes().activeScene().name(), c.scene);
        run.frame();
        if (gameManager* next = run.level()) a.playedIndex = next->LevelNumber;
        // Long enough for every step the old level had left (the fail sequence ends at 3 s, the
        // completion at 9 s).
        run.runUntil(9, [&] {
            closeAds(&a.interstitials);
            AdsManager* manager = AdsManager::instance.get();
            a.offerShown = a.offerShown || (manager && manager->UnlockLevelPopup->activeSelf());
            a.rewardShown = a.rewardShown || (manager && manager->YourRewardIsHere->activeSelf());
            return false;
        });
        a.levelNumber = PlayerPrefs::getInt(PrefKeys::Level_Number);
        a.cash = PlayerPrefs::getInt(PrefKeys::Cash);
        a.volume = AudioListener::volume();
        a.timeScale = Time::timeScale();
        return a;
    }

    GameRun run;
};

TEST_F(LeavingALevelTest, RetryAfterAFallBringsNoOfferAndNoFailAdOverTheNewLevel) {
    Afterwards a = leave({"retry", Outcome::Fall, 3, 0.6, false, "gameManager.Retry", "GamePlay"});
    EXPECT_EQ(a.interstitials, 0) << "the fail sequence's interstitial came up over the new level";
    EXPECT_FALSE(a.offerShown) << "the skip offer came up over the new level";
    EXPECT_EQ(a.levelNumber, 3);
    EXPECT_EQ(a.playedIndex, 2);
    EXPECT_FLOAT_EQ(a.volume, 1);
    EXPECT_FLOAT_EQ(a.timeScale, 1);
}

TEST_F(LeavingALevelTest, MenuAfterAFallLeavesOnlyItsOwnAdInTheMainMenu) {
    for (double after : {0.6, 2.7}) {
        SCOPED_TRACE("Menu " + std::to_string(after) + " s after the fall");
        Afterwards a = leave({"menu", Outcome::Fall, 3, after, false, "gameManager.Menu", "MainMenu"});
        EXPECT_LE(a.interstitials, 1) << "more than the loading place's interstitial";
        EXPECT_FALSE(a.offerShown);
        EXPECT_EQ(a.levelNumber, 3);
        EXPECT_FLOAT_EQ(a.volume, 1) << "the old level silenced the main menu";
        EXPECT_FLOAT_EQ(a.timeScale, 1) << "the old level froze the main menu";
    }
}

// After the finish: progress is saved at 2 s, the coins at 4 s, the scene freezes at 9 s.
TEST_F(LeavingALevelTest, CommandsAfterTheFinishKeepToWhatTheLevelHadDoneWhenPressed) {
    struct Row {
        Leaving leaving;
        int levelNumber, playedIndex;
        bool coinsAdded;
    };
    const Row rows[] = {
        // Paused before the progress step: the step never runs, the same level plays again.
        {{"retry from pause", Outcome::Finish, 1, 1.75, true, "gameManager.Retry", "GamePlay"}, 1, 0, false},
        // Progress saved and taken back by Retry; the coins due at 4 s are paid on leaving.
        {{"retry before the coins", Outcome::Finish, 1, 3.7, false, "gameManager.Retry", "GamePlay"}, 1, 0, true},
        // Progress saved and kept, the coins paid on leaving.
        {{"next before the coins", Outcome::Finish, 1, 3.0, false, "gameManager.Next", "GamePlay"}, 2, 1, true},
        // Everything done but the freeze, which must not reach the main menu.
        {{"menu before the freeze", Outcome::Finish, 1, 8.7, false, "gameManager.Menu", "MainMenu"}, 2, -1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.leaving.name);
        PlayerPrefs::setInt(PrefKeys::Cash, 0);
        Afterwards a = leave(row.leaving);
        if (HasFatalFailure()) return;
        EXPECT_EQ(a.levelNumber, row.levelNumber);
        EXPECT_EQ(a.playedIndex, row.playedIndex);
        EXPECT_EQ(a.cash > 0, row.coinsAdded) << "Cash " << a.cash;
        EXPECT_FLOAT_EQ(a.volume, 1);
        EXPECT_FLOAT_EQ(a.timeScale, 1);
    }
}

// The offer's success path with the level already left: a reward that arrives while the loading
// bar fills finds no live level controller and does nothing.
TEST_F(LeavingALevelTest, ARewardEarnedAfterMenuDoesNothing) {
    rideTo(Outcome::Fall, 3);
    ASSERT_FALSE(HasFatalFailure());
    play(1.5);
    ASSERT_TRUE(AdsManager::instance->UnlockLevelPopup->activeSelf()) << "no rewarded offer to start from";
    press("AdsManager.RewardedVideoCancel");
    press("gameManager.Menu");
    closeAds();
    // The video is shown and watched to the end while the bar fills (its actions are the offer's).
    MobAdsNetwork::instance->ShowRewardedVideo();
    run.frame();
    ASSERT_TRUE(ads().openFullScreenAd() && ads().openFullScreenAd()->format == AdFormat::Rewarded);
    ASSERT_TRUE(ads().finishFullScreenAd(AdNetwork::Finish::Watched));
    play(2);
    EXPECT_EQ(run.engine().scenes().activeScene().name(), "MainMenu");
    EXPECT_FALSE(AdsManager::instance->YourRewardIsHere->activeSelf());
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::Level_Number), 3);
    EXPECT_NE(PlayerPrefs::getInt(PrefKeys::levelUnlockKey(0, 3)), 1);
}

}  // namespace
}  // namespace flume::test
