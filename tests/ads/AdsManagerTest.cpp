/*
 * Checks which ads each place in the game shows and how the `IsOnce` latch holds them back,
 * against the ad SDK's test network. Each test starts with a manager and a wrapper whose first ads
 * have loaded, then reads the network for the banner, the open full-screen ad or the call counts.
 * The last two cover the manager's life: places ask for nothing before the SDK has started, and a
 * second manager leaves the first in charge.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/AdsManager.h"
#include "platform/core/SceneManager.h"

namespace flume {
namespace {

using Finish = AdNetwork::Finish;

class AdsManagerTest : public test::AdsFixture {
protected:
    AdsManager* ads = nullptr;
    void SetUp() override {
        ads = makeManager();
        startedWrapper();
    }
    // No full-screen ad open, and a loaded interstitial waiting.
    void interstitialReady() {
        // A full-screen ad left open by the step before is closed first, and two ticks let the
        // wrapper load the next one.
        if (net().finishFullScreenAd(Finish::ClosedEarly)) tick(2);
        ASSERT_TRUE(MobAdsNetwork::interstitial && MobAdsNetwork::interstitial->isLoaded());
    }
    bool interstitialOpen() {
        auto open = net().openFullScreenAd();
        return open && open->format == AdFormat::Interstitial;
    }
};

// Each row sets the latch and the banner, visits one place and compares three results. A latched
// Pause shows nothing, while the latched LevelSelection, Loading and Restart rows still open an
// interstitial; the cast value 42 changes nothing.
TEST_F(AdsManagerTest, PlacementTable) {
    struct Row {
        adLocation place;
        bool isOnceBefore, bannerBefore;
        bool bannerAfter, interstitial, isOnceAfter;
    };
    const bool Y = true, N = false;
    std::vector<Row> rows = {
        {adLocation::MainMenu, N, N, Y, Y, N},        {adLocation::ModeSelection, N, N, Y, Y, N},
        {adLocation::LevelSelection, Y, N, Y, Y, Y},  {adLocation::Store, N, N, N, N, N},
        {adLocation::Store, Y, Y, Y, N, Y},           {adLocation::Loading, Y, N, Y, Y, N},
        {adLocation::Pause, N, N, Y, Y, Y},           {adLocation::Pause, Y, N, N, N, Y},
        {adLocation::Resume, Y, Y, N, N, N},          {adLocation::GamePlay, Y, Y, N, N, N},
        {adLocation::LevelComplete, N, N, Y, Y, N},   {adLocation::LevelFail, N, N, Y, Y, N},
        {adLocation::Restart, Y, N, Y, Y, N},         {adLocation::RewardedVideo, N, Y, Y, N, N},
        {static_cast<adLocation>(42), Y, Y, Y, N, Y},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("place " + std::to_string(static_cast<int>(r.place)) +
                     (r.isOnceBefore ? ", latched" : ""));
        // Needed for each row: an interstitial opened by the row before would otherwise still be
        // open and spoil the next reading.
        interstitialReady();
        r.bannerBefore ? MobAdsNetwork::instance->showBanner() : MobAdsNetwork::instance->HideBanner();
        ads->IsOnce = r.isOnceBefore;
        ads->showAd(r.place);
        EXPECT_EQ(net().bannerShowing(), r.bannerAfter);
        EXPECT_EQ(interstitialOpen(), r.interstitial);
        EXPECT_EQ(ads->IsOnce, r.isOnceAfter);
    }
}

TEST_F(AdsManagerTest, APauseShowsItsAdsOnceUntilPlayGoesOn) {
    ads->showAd(adLocation::Pause);
    EXPECT_TRUE(interstitialOpen());
    interstitialReady();
    ads->showAd(adLocation::Pause);
    EXPECT_FALSE(interstitialOpen());
    ads->showAd(adLocation::Resume);
    ads->showAd(adLocation::Pause);
    EXPECT_TRUE(interstitialOpen());
    interstitialReady();
    ads->LoadingAds();  // clears the latch, with banner and interstitial at once
    EXPECT_FALSE(ads->IsOnce);
    EXPECT_TRUE(interstitialOpen());
    interstitialReady();
    ads->showAd(adLocation::Pause);
    EXPECT_TRUE(interstitialOpen());
    // One load at set-up and one after each of the three closes; the fourth ad is still open.
    EXPECT_EQ(net().requestCount(AdFormat::Interstitial), 4u);
}

TEST_F(AdsManagerTest, PlacesAskNothingBeforeTheSdkHasStarted) {
    // Drops the run prepared by SetUp, so `ads` must be replaced before use and the initialise
    // count starts from 0.
    relaunch();
    ads = makeManager();
    ads->showAd(adLocation::MainMenu);  // no wrapper yet
    makeWrapper();
    ads->showAd(adLocation::LevelComplete);  // wrapper not initialised
    EXPECT_FALSE(net().bannerShowing());
    EXPECT_EQ(net().initializeCalls(), 0);
    tick();  // the manager's start starts the SDK, consent answered or not
    EXPECT_EQ(net().initializeCalls(), 1);
    EXPECT_FALSE(PlayerPrefs::hasKey(PrefKeys::ConsentSet));
}

TEST_F(AdsManagerTest, ASecondManagerInALaterSceneRemovesItself) {
    ads->IsOnce = true;
    SceneManager::get().registerScene(
        "Next", [](Scene&) { GameObject::create("AdsManager")->addComponent<AdsManager>(); });
    SceneManager::get().loadSceneNow("Next");
    // Read after the scene load but before the tick, so a start of the copy would show as a higher
    // count.
    int before = net().initializeCalls();
    tick();
    EXPECT_EQ(AdsManager::instance.get(), ads);
    EXPECT_TRUE(ads->IsOnce);
    EXPECT_EQ(GameObject::find("AdsManager")->getComponent<AdsManager>(), ads);
    EXPECT_EQ(net().initializeCalls(), before) << "the copy never started";
}

}  // namespace
}  // namespace flume
