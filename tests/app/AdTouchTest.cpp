// A full-screen ad over the real GamePlay scene never takes a tap meant for what it came over: a
// finger on RETRY when the fail interstitial comes up, and the tap right after it, retry nothing
// and click nothing; a held turn control is let go when an ad opens.
#include <gtest/gtest.h>

#include "ads/MobAdsNetwork.h"
#include "app/player/AdOverlay.h"
#include "app/host/GameSession.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/loading/LoadingScreenLoader.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFinger.h"
#include "platform/ui/UiSystem.h"
#include "playflow/gameManager.h"

namespace flume {
namespace {

constexpr float kDt = 1.0f / 60;

class AdTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.headless = true;
        options.prefs = ":memory:";
        session = std::make_unique<GameSession>(options);
        ASSERT_EQ(session->start(), "");
    }
    Engine& engine() { return session->engine(); }
    UiSystem& ui() { return engine().service<UiSystem>(); }
    AdNetwork& ads() { return engine().service<AdNetwork>(); }
    bool active(const std::string& name) {
        GameObject* g = engine().scenes().activeScene().findAny(name);
        return g && g->activeInHierarchy();
    }
    bool runUntil(double seconds, const std::function<bool()>& done) {
        for (int i = 0; i < int(seconds / kDt) && !done(); ++i) engine().tick(kDt);
        return done();
    }
    // Level `level`, its objective answered, up to the end of the start countdown.
    void ride(int level) {
        PlayerPrefs::setInt("Level_Number", level);
        PlayerPrefs::setInt("levels_0_" + std::to_string(level - 1), 1);
        engine().scenes().loadSceneNow("GamePlay");
        runUntil(0.6, [] { return false; });
        ASSERT_TRUE(UiFinger::current().clickButton("gameManager.OK_Objective"));
        ASSERT_TRUE(runUntil(5, [&] { return active("HUD"); }));
    }

    Options options;
    std::unique_ptr<GameSession> session;
};

TEST_F(AdTouchTest, TapsOnRetryAsTheFailInterstitialComesUpLandOnNeither) {
    ride(3);  // thrown off at the first bend when nobody steers
    ASSERT_TRUE(runUntil(60, [&] { return active("FailPanel"); }));
    GameObject* retry = engine().scenes().activeScene().findAny("FailRetryButton");
    ASSERT_TRUE(retry);
    const Vector2 at = retry->getComponent<RectTransform>()->screenRect().center();
    // The window's routing: the ad overlay first, then the game's input.
    AdOverlay overlay;
    ScriptedInputBackend& input = *engine().service<InputSystem>().scripted();
    const int w = ui().screenWidth(), h = ui().screenHeight();
    auto down = [&](int finger) {
        if (!overlay.pointerDown(finger, at, w, h, ads(), Time::realtimeAsDouble())) input.touchBegin(finger, at);
    };
    auto up = [&](int finger) {
        if (!overlay.pointerUp(finger, at, w, h, ads(), Time::realtimeAsDouble())) input.touchEnd(finger);
    };

    down(1);  // on RETRY, a moment before the ad
    engine().tick(kDt);
    ASSERT_FALSE(ads().openFullScreenAd());
    ASSERT_TRUE(runUntil(5, [&] { return ads().openFullScreenAd().has_value(); }));
    engine().tick(kDt);
    up(1);
    engine().tick(kDt);
    down(2);  // the next tap, on its way before the player saw the ad
    runUntil(0.1, [] { return false; });
    up(2);
    runUntil(2, [] { return false; });  // longer than the loading bar a retry would start

    EXPECT_TRUE(ads().openFullScreenAd().has_value());
    EXPECT_FALSE(session->capture()->contains("HandleInterstitialLeftApplication event received"));
    EXPECT_FALSE(LoadingScreenLoader::isLoading());
    EXPECT_TRUE(active("FailPanel"));
}

TEST_F(AdTouchTest, AHeldTurnControlIsLetGoWhenAnAdOpensAndTakenAnewAfterIt) {
    ride(1);
    const char* left = "gameManager.RotationPlayerLeft(true)";
    ASSERT_TRUE(UiFinger::current().holdControl(left));
    engine().tick(kDt);
    ASSERT_TRUE(gameManager::instance->IsRotatePlayerLeft);
    ASSERT_TRUE(runUntil(5, [] { return MobAdsNetwork::interstitial && MobAdsNetwork::interstitial->isLoaded(); }));
    MobAdsNetwork::instance->ShowInterstitial();  // over the ride, its controls still shown
    ASSERT_TRUE(ads().openFullScreenAd().has_value());
    engine().tick(kDt);
    EXPECT_FALSE(gameManager::instance->IsRotatePlayerLeft);
    EXPECT_TRUE(UiFinger::current().releaseControl(left)) << "the script's lift still succeeds";
    ASSERT_TRUE(ads().finishFullScreenAd(AdNetwork::Finish::Watched));
    engine().tick(kDt);
    ASSERT_TRUE(UiFinger::current().holdControl(left));
    EXPECT_TRUE(gameManager::instance->IsRotatePlayerLeft);
}

}  // namespace
}  // namespace flume
