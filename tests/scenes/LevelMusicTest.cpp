// The gameplay scene's music, as a player hears it: the sound manager's gameplay music and the
// level's own rushing water from the level's start (the menu tune ends), the pause and resume
// places with the pause panel, and the complete and fail places as their panels come up.
#include <gtest/gtest.h>

#include "audio/SoundsManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "playflow/gameManager.h"
#include "rider/PlayerControl.h"
#include "soak/GameRun.h"

namespace flume::test {
namespace {

class LevelMusicTest : public ::testing::Test {
protected:
    SoundsManager& sounds() { return *SoundsManager::instance; }
    bool playing(const Ref<AudioSource>& s) { return s && s->isPlaying(); }

    void closeAds() {
        AdNetwork& ads = run.engine().service<AdNetwork>();
        if (ads.openFullScreenAd()) ads.finishFullScreenAd(AdNetwork::Finish::ClosedEarly);
    }
    void press(const char* handler) {
        closeAds();
        ASSERT_EQ(run.press(handler), "") << handler;
        run.frame();
    }
    // Frames until the level's dialog `i` is up, and one more: a panel's cue plays before its
    // first frame.
    bool untilDialog(std::size_t i) {
        bool up = run.runUntil(150, [&] {
            closeAds();
            gameManager* gm = run.level();
            return gm && gm->Dialogs[i]->activeSelf();
        });
        run.frame();
        return up;
    }

    GameRun run;
};

TEST_F(LevelMusicTest, ALevelPlaysTheGameplayMusicAndItsWaterFromItsStart) {
    run.engine().scenes().loadScene("MainMenu");
    run.frame();
    run.frame();
    ASSERT_TRUE(playing(sounds().MainMenuMusic));

    run.enterLevel(1, false);
    EXPECT_TRUE(playing(sounds().GamePlayMusic));
    EXPECT_FALSE(playing(sounds().MainMenuMusic)) << "the menu tune plays on in the level";
    EXPECT_FALSE(playing(sounds().MainMenuSounds));
    ASSERT_TRUE(run.level()->BgmSFX);
    EXPECT_TRUE(run.level()->BgmSFX->isPlaying());
    EXPECT_TRUE(run.level()->BgmSFX->loop);

    run.runUntil(4, [&] { return run.level()->IsGameStart; });
    press("gameManager.Pause");
    EXPECT_TRUE(sounds().GamePlayMusic->isPaused());
    EXPECT_TRUE(playing(sounds().Pause_DS));
    press("gameManager.Resume");
    EXPECT_TRUE(playing(sounds().GamePlayMusic));
    EXPECT_FALSE(playing(sounds().Pause_DS));
}

TEST_F(LevelMusicTest, TheOutcomePanelsPlayTheirPlacesAndStopTheMusic) {
    struct Row {
        const char* name;
        int level;
        bool steered;
        std::size_t panel;  // Dialogs entry
        Ref<AudioSource> SoundsManager::*jingle;
    };
    const Row rows[] = {
        {"finish", 1, true, 1, &SoundsManager::LevelComplete_DS},
        {"fall", 3, false, 3, &SoundsManager::LevelFail_DS},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gameManager::RateCounter = 0;
        run.enterLevel(row.level, row.steered);
        ASSERT_TRUE(untilDialog(row.panel));
        EXPECT_TRUE(playing(sounds().*row.jingle));
        EXPECT_TRUE(sounds().GamePlayMusic->isPaused());
    }
}

}  // namespace
}  // namespace flume::test
