// Level outcomes: the completion timeline with its stored keys and counters, the progress step,
// leaving early (the coins paid once), the fail sequence with its ads and the rewarded skip, and the rating prompt.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "LevelRig.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdsSdk.h"

namespace flume::test {
namespace {

constexpr float kFrame = 0.25f;  // exact in binary, so the timeline's marks fall between frames

class OutcomeTest : public LevelTest {
protected:
    // Android, "Level_Number" as given, the level released and racing.
    Level race(int levelNumber) {
        Application::setPlatform(RuntimePlatform::Android);
        PlayerPrefs::setInt(PrefKeys::Level_Number, levelNumber);
        options.raceStartCount = 0;
        Level l = load(kFrame);
        l.gm->OK_Objective();
        tick(1, kFrame);
        EXPECT_TRUE(l.gm->IsGameStart);
        return l;
    }
    // From a call made between frames: runs to `seconds` after it (a multiple of the frame time).
    void until(float seconds) {
        while (elapsed_ + kFrame <= seconds + 1e-4f) {
            tick(1, kFrame);
            elapsed_ += kFrame;
        }
    }
    void mark() { elapsed_ = 0; }
    static int number(const Text* t) { return std::stoi(Level::text(t)); }

private:
    float elapsed_ = 0;
};

TEST_F(OutcomeTest, CompletionTimelineSavesProgressAddsCoinsCountsUpAndFreezes) {
    PlayerPrefs::setInt(PrefKeys::Cash, 1000);
    Level l = race(1);
    l.gm->CoinsCounter = 40;

    l.gm->OnLevelComplete();
    mark();
    // At once: the sound, the old balance on its counter; nothing stored yet.
    EXPECT_TRUE(l.gm->LevelCompleteSFX->isPlaying());
    EXPECT_EQ(Level::text(l.total), "1000");
    EXPECT_EQ(gameManager::RateCounter, 1);
    EXPECT_FALSE(l.dialogs[1]->activeSelf());
    EXPECT_TRUE(l.hud->activeSelf());

    until(1.75f);
    EXPECT_FALSE(l.dialogs[1]->activeSelf());
    EXPECT_EQ(key(PrefKeys::Level_Number), 1);
    EXPECT_EQ(unlock(1), 0);

    until(2.25f);  // the panel and the progress step
    EXPECT_TRUE(l.dialogs[1]->activeSelf());
    EXPECT_FALSE(l.dialogs[2]->activeSelf());
    EXPECT_FALSE(l.hud->activeSelf());
    EXPECT_EQ(unlock(1), 1);
    EXPECT_EQ(key(PrefKeys::Level_Number), 2);
    EXPECT_EQ(l.gm->LevelNumber, 1);
    EXPECT_TRUE(l.gm->isLevelCompButRetry);
    EXPECT_EQ(key(PrefKeys::Cash), 1000);
    EXPECT_EQ(Level::text(l.score), "");

    until(3.75f);
    EXPECT_EQ(key(PrefKeys::Cash), 1000);
    EXPECT_FALSE(l.gm->CoinsCounterSFX->isPlaying());
    until(4.25f);  // coins added; the level-coins counter starts from 0
    EXPECT_EQ(key(PrefKeys::Cash), 1040);
    EXPECT_TRUE(l.gm->CoinsCounterSFX->isPlaying());
    EXPECT_EQ(Level::text(l.score), "0");
    EXPECT_EQ(Level::text(l.total), "1000");

    until(6.25f);  // the balance counter starts from the old balance
    EXPECT_EQ(Level::text(l.score), "8");
    EXPECT_EQ(Level::text(l.total), "1000");
    until(6.5f);
    EXPECT_EQ(Level::text(l.total), "1001");

    until(8.75f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    until(9.25f);  // frozen and silent
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);

    // Both counters go on one unit a frame while time stands still, and stop at their targets.
    int score = number(l.score), total = number(l.total);
    for (int i = 0; i < 5; ++i) {
        tick(1, kFrame);
        EXPECT_EQ(number(l.score), ++score);
        EXPECT_EQ(number(l.total), ++total);
    }
    tick(100, kFrame);
    EXPECT_EQ(Level::text(l.score), "40");
    EXPECT_EQ(Level::text(l.total), "1040");
    EXPECT_EQ(key(PrefKeys::Cash), 1040);
}

TEST_F(OutcomeTest, LevelCoinsCounterShowsOneMoreEachFrameUpToTheCoinsTaken) {
    for (auto [coins, shown] : {std::pair{5, "0 1 2 3 4 5 5 5"}, std::pair{0, "0 0 0"}}) {
        SCOPED_TRACE(coins);
        Level l = race(1);
        l.gm->CoinsCounter = coins;
        l.gm->OnLevelComplete();
        mark();
        until(4.0f);  // the counter is set going in this frame's routines, after the tick
        std::istringstream in(shown);
        for (std::string want; in >> want;) {
            tick(1, kFrame);
            EXPECT_EQ(Level::text(l.score), want);
        }
    }
}

TEST_F(OutcomeTest, ProgressStepAdvancesFromTheStoredNumberAndUnlocksTheNextIndex) {
    constexpr int kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int storedLevelNumber;
        int unlockedIndex;    // written 1
        int nextLevelNumber;  // "Level_Number" after the step
        int cash = 10, cashAfter = 13;
    };
    const Case cases[] = {
        {1, 1, 2},
        {2, 2, 3},  // a replay while later levels are unlocked: written again
        {3, 3, 4},  // the last of three levels: the key past the list, number of levels + 1
        {4, 3, 5},  // beyond the list the last level plays, and the number still advances
        // Stored numbers at the ends of the range stop there: never a wrap to the other end.
        {kMax, 3, kMax, kMax - 1, kMax},
        {kMin, 1, kMin + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedLevelNumber);
        for (int i = 0; i < 5; ++i) PlayerPrefs::setInt(PrefKeys::levelUnlockKey(0, i), i == 4 ? 1 : 0);
        PlayerPrefs::setInt(PrefKeys::Cash, c.cash);
        Level l = race(c.storedLevelNumber);
        l.gm->CoinsCounter = 3;
        l.gm->OnLevelComplete();
        mark();
        until(2.25f);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(unlock(i), i == c.unlockedIndex || i == 4 ? 1 : 0) << "index " << i;
        EXPECT_EQ(key(PrefKeys::Level_Number), c.nextLevelNumber);
        until(4.25f);
        EXPECT_EQ(key(PrefKeys::Cash), c.cashAfter);
    }
}

// Whichever panel button leaves, and whenever after the panel is up, the coins reach "Cash"
// exactly once; before the panel (no progress saved) nothing is paid.
TEST_F(OutcomeTest, LeavingTheCompletionPanelEarlyOrLatePaysTheCoinsOnce) {
    struct Case {
        float at;
        void (gameManager::*leave)();
        const char* what;
        int cashAfter;
    };
    const Case cases[] = {
        {2.25f, &gameManager::Next, "Next at 2.25 s", 79},
        {3.75f, &gameManager::Retry, "Retry at 3.75 s", 79},
        {3.0f, &gameManager::Menu, "Menu at 3 s", 79},
        {4.25f, &gameManager::Next, "Next after the coins were added", 79},
        {9.25f, &gameManager::Retry, "Retry on the frozen panel", 79},
        {1.0f, &gameManager::Next, "Next before the panel", 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::setInt(PrefKeys::Cash, 70);
        Level l = race(1);
        l.gm->CoinsCounter = 9;
        l.gm->OnLevelComplete();
        mark();
        until(c.at);
        Ref<gameManager> old(l.gm);
        (l.gm->*c.leave)();
        finishLoad();
        runFor(6, kFrame);  // past the old sequence's 4 s mark, had it run on
        EXPECT_EQ(key(PrefKeys::Cash), c.cashAfter);
        EXPECT_FALSE(old) << "the old controller is gone";
    }
}

TEST_F(OutcomeTest, NextBetweenTwoAndFourSecondsPlaysTheNextLevel) {
    Level l = race(1);
    l.gm->OnLevelComplete();
    mark();
    until(3.0f);
    l.gm->Next();
    finishLoad();
    EXPECT_EQ(key(PrefKeys::Level_Number), 2);
    EXPECT_EQ(unlock(1), 1);
    Level next = current();
    ASSERT_NE(next.gm, nullptr);
    EXPECT_EQ(next.gm->LevelNumber, 1);
    EXPECT_TRUE(next.contents[1]->activeSelf());
}

TEST_F(OutcomeTest, TheFinishTwiceActsOnceAndLateLevelsBringTheirPanel) {
    options.records = 12;
    PlayerPrefs::setInt(PrefKeys::Cash, 0);
    Level l = race(10);  // index 9
    l.gm->CoinsCounter = 2;
    l.gm->OnLevelComplete();
    mark();
    until(1.0f);
    l.gm->OnLevelComplete();
    EXPECT_EQ(gameManager::RateCounter, 1);
    until(4.25f);
    EXPECT_FALSE(l.dialogs[2]->activeSelf());  // index 9 is not above 9
    EXPECT_EQ(key(PrefKeys::Cash), 2);
    EXPECT_EQ(key(PrefKeys::Level_Number), 11);
    until(6.25f);
    EXPECT_EQ(key(PrefKeys::Cash), 2);  // one sequence only

    Level late = race(11);  // index 10
    late.gm->OnLevelComplete();
    mark();
    until(2.25f);
    EXPECT_TRUE(late.dialogs[2]->activeSelf());
}

TEST_F(OutcomeTest, FailSequenceShowsItsPanelThenFreezesAndCanRunTwice) {
    Level l = race(1);
    l.gm->OnLevelFail();
    mark();
    EXPECT_FALSE(l.hud->activeSelf());
    EXPECT_TRUE(l.dialogs[3]->activeSelf());
    until(2.75f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // No guard: a second call runs a second sequence.
    l.dialogs[3]->setActive(false);
    l.gm->OnLevelFail();
    EXPECT_TRUE(l.dialogs[3]->activeSelf());
    until(3.25f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // Nothing is saved by a failure.
    EXPECT_EQ(key(PrefKeys::Level_Number), 1);
    EXPECT_EQ(unlock(1), 0);
}

TEST_F(OutcomeTest, AFallAfterTheFinishRunsBothSequences) {
    Level l = race(1);
    l.gm->OnLevelComplete();
    mark();
    until(1.0f);
    l.gm->OnLevelFail();
    EXPECT_TRUE(l.dialogs[3]->activeSelf());
    until(2.25f);
    EXPECT_TRUE(l.dialogs[1]->activeSelf());
    EXPECT_EQ(key(PrefKeys::Level_Number), 2);
    until(4.25f);  // the fail sequence froze time at 4 s
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(OutcomeTest, FailAsksForItsAdAndTheRewardedOfferAfterOneSecondAndTheRewardSkipsTheLevel) {
    AdsManager* ads = startAds();
    AdNetwork& net = AdsSdk::network();
    Level l = race(1);
    EXPECT_FALSE(net.bannerShowing());  // the gameplay place hides the banner
    GameObject* popup = ads->UnlockLevelPopup.get();

    l.gm->OnLevelFail();
    mark();
    until(0.75f);
    EXPECT_FALSE(net.bannerShowing());
    EXPECT_FALSE(popup->activeSelf());
    until(1.25f);
    EXPECT_TRUE(net.bannerShowing());
    ASSERT_TRUE(net.openFullScreenAd().has_value());
    EXPECT_EQ(net.openFullScreenAd()->format, AdFormat::Interstitial);
    EXPECT_TRUE(popup->activeSelf());
    until(3.25f);
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // The player closes the interstitial, watches the video to the end and claims the reward.
    net.finishFullScreenAd(AdNetwork::Finish::Watched);
    tick(2, kFrame);
    ads->RewardedVideo();
    tick(2, kFrame);
    ASSERT_TRUE(net.openFullScreenAd().has_value());
    EXPECT_EQ(net.openFullScreenAd()->format, AdFormat::Rewarded);
    net.finishFullScreenAd(AdNetwork::Finish::Watched);
    tick(3, kFrame);
    EXPECT_EQ(unlock(1), 1);
    EXPECT_EQ(key(PrefKeys::Level_Number), 2);
    EXPECT_EQ(gameManager::RateCounter, 0);
    Ref<gameManager> old(l.gm);
    ads->Claim();
    finishLoad();
    Level next = current();
    ASSERT_NE(next.gm, nullptr);
    EXPECT_FALSE(old) << "the old controller is gone";
    EXPECT_EQ(next.gm->LevelNumber, 1);
}

TEST_F(OutcomeTest, RewardedSkipSavesProgressOnlyAndOnlyOncePerLevel) {
    PlayerPrefs::setInt(PrefKeys::Cash, 5);
    Level l = race(1);
    l.gm->CoinsCounter = 4;
    l.gm->OnFailAndRewardComplete();
    EXPECT_EQ(unlock(1), 1);
    EXPECT_EQ(key(PrefKeys::Level_Number), 2);
    EXPECT_EQ(l.gm->LevelNumber, 1);
    EXPECT_TRUE(gameManagerProbe::IsCompleted(*l.gm));
    EXPECT_FALSE(l.gm->isLevelCompButRetry);
    EXPECT_FALSE(l.dialogs[1]->activeSelf());
    EXPECT_EQ(gameManager::RateCounter, 0);

    // A second skip and a later finish do nothing.
    l.gm->OnFailAndRewardComplete();
    l.gm->OnLevelComplete();
    runFor(5, kFrame);
    EXPECT_EQ(key(PrefKeys::Level_Number), 2);
    EXPECT_EQ(key(PrefKeys::Cash), 5);
    EXPECT_FALSE(l.dialogs[1]->activeSelf());

    // A skip after a completion does nothing either.
    Level done = race(2);
    done.gm->OnLevelComplete();
    done.gm->OnFailAndRewardComplete();
    EXPECT_EQ(key(PrefKeys::Level_Number), 2);
    EXPECT_EQ(unlock(2), 0);

    // A skip of level index 10 brings the late-level panel.
    options.records = 12;
    Level late = race(11);
    late.gm->OnFailAndRewardComplete();
    EXPECT_TRUE(late.dialogs[2]->activeSelf());
}

TEST_F(OutcomeTest, RatingPromptComesAtTheThirdCompletionOfARunUntilFollowed) {
    auto complete = [&]() {
        Level l = race(1);
        l.gm->OnLevelComplete();
        return Level::shown(l.dialogs[4]);
    };
    EXPECT_FALSE(complete());
    EXPECT_FALSE(complete());
    EXPECT_TRUE(complete());
    EXPECT_FALSE(complete());

    // Not now: nothing stored, and a later run asks again at its third completion.
    Level l = current();
    l.dialogs[4]->setActive(true);
    l.gm->RateNotNow();
    EXPECT_FALSE(l.dialogs[4]->activeSelf());
    EXPECT_EQ(key(PrefKeys::RateUs), 0);
    gameManager::RateCounter = 0;  // the game starts again
    EXPECT_FALSE(complete());
    EXPECT_FALSE(complete());
    EXPECT_TRUE(complete());

    // Following the prompt opens the store page and ends the offers for good.
    l = current();
    l.gm->rate();
    EXPECT_EQ(Application::openedUrls().back(), l.gm->rateUrl);
    EXPECT_EQ(key(PrefKeys::RateUs), 1);
    EXPECT_FALSE(l.dialogs[4]->activeSelf());
    gameManager::RateCounter = 0;
    EXPECT_FALSE(complete());
    EXPECT_FALSE(complete());
    EXPECT_FALSE(complete());
}

TEST_F(OutcomeTest, GameCompletedFreezesTimeAfterThreeSeconds) {
    Level l = race(1);
    gameManagerProbe::startGameCompleted(*l.gm);
    mark();
    until(2.75f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    until(3.25f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

}  // namespace
}  // namespace flume::test
