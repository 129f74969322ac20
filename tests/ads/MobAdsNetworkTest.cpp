/*
 * Drives MobAdsNetwork from start-up to interstitial rotation against an ad network whose fill and
 * latency the tests set, then compares recorded requests, log lines and public fields. Progress
 * comes by frames: with the default latency, the tick after InitializeAds completes initialisation
 * and sends the first loads, and the next one delivers their results, so the tick counts are part
 * of what is tested. The wrapper, banner and interstitial are also reached through statics, which
 * is how a test can tell whether an object survived or was replaced. takeErrors empties the list
 * it returns, so a second call sees only newer errors.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ads/AdsFixture.h"
#include "ads/MobAdsNetwork.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace flume {
namespace {

using Finish = AdNetwork::Finish;

class MobAdsNetworkTest : public test::AdsFixture {};

TEST_F(MobAdsNetworkTest, StartUpLoadsInterstitialBannerAndRewardedThenIsInitialised) {
    auto* w = makeWrapper();
    tick();
    EXPECT_TRUE(logged("Package Name IS :com.flume.test"));
    EXPECT_EQ(MobAdsNetwork::instance.get(), w);

    w->InitializeAds();
    EXPECT_EQ(net().initializeCalls(), 1);
    // The optional tells a value of true from a setting that was never made, which a plain bool
    // could not.
    EXPECT_EQ(net().appPauseOnBackground(), std::optional<bool>(true));
    w->showBanner();  // before the completion handler: nothing, no error
    EXPECT_FALSE(w->initialized);
    EXPECT_EQ(net().requestCount(), 0u);

    tick();
    EXPECT_TRUE(w->initialized);
    EXPECT_EQ(w->interstitialCounter, 0);
    // A wrong count stops the test here, since the next lines index the first three requests.
    // Their order (interstitial, banner, rewarded) is part of the check.
    ASSERT_EQ(net().requests().size(), 3u);
    EXPECT_EQ(net().requests()[0].unitId, "inter-0");
    EXPECT_EQ(net().requests()[1].unitId, "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(net().requests()[2].unitId, "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(MobAdsNetwork::bannerView->size(), AdSize::SmartBanner);
    EXPECT_EQ(MobAdsNetwork::bannerView->position(), AdPosition::Top);

    tick();
    EXPECT_TRUE(logged("HandleInterstitialLoaded event received"));
    EXPECT_TRUE(logged("HandleAdLoaded event received"));
    EXPECT_TRUE(logged("RewardedAdLoaded event received"));

    w->InitializeAds();  // initialised: returns at once
    EXPECT_EQ(net().initializeCalls(), 1);

    w->HideBanner();
    EXPECT_FALSE(net().bannerShowing());
    w->showBanner();
    EXPECT_TRUE(net().bannerShowing());

    w->RateUs();
    EXPECT_EQ(Application::openedUrls().back(), "market://details?id=com.flume.test");
}

TEST_F(MobAdsNetworkTest, AnEmptyPackageNameIsReportedAtStart) {
    auto* w = makeWrapper();
    w->PackageName = "";
    tick();
    EXPECT_EQ(takeErrors(), (std::vector<std::string>{"Enter a valid package name in inspector view!"}));
}

TEST_F(MobAdsNetworkTest, ConsentReachesTheAdapterOnlyWhenStoredAndEveryRequestReadsItAfresh) {
    // metaData is the whole list of consent values passed to the adapter, so an empty list means
    // no call at all. npa says whether the requests carry that extra. Only a stored 1 counts as
    // agreement: 2 gives false and the extra, just as 0 does.
    struct Case {
        const char* name;
        std::optional<int> consentSet;
        std::vector<bool> metaData;
        bool npa;
    };
    for (const Case& c : std::vector<Case>{{"never asked", std::nullopt, {}, true},
                                           {"declined", 0, {false}, true},
                                           {"agreed", 1, {true}, false},
                                           {"another value", 2, {false}, true}}) {
        SCOPED_TRACE(c.name);
        // The answer has to be stored after the wipe and before startedWrapper, because start-up
        // both informs the adapter and builds the three requests checked below.
        relaunch();
        prefs.deleteAll();
        if (c.consentSet) PlayerPrefs::setInt(PrefKeys::ConsentSet, *c.consentSet);
        startedWrapper();
        EXPECT_EQ(net().consentCalls(), c.metaData);
        ASSERT_EQ(net().requests().size(), 3u);
        for (auto& r : net().requests()) {
            EXPECT_EQ(r.keywords, (std::vector<std::string>{"game"}));
            EXPECT_EQ(r.hasExtra("npa", "1"), c.npa) << adFormatName(r.format);
            // With npa expected, a count of 1 shows that nothing else was added; otherwise the
            // extras must be empty.
            EXPECT_EQ(r.extras.size(), c.npa ? 1u : 0u);
        }
    }
    // The answer changes while the ads run: the next load carries it, the adapter hears nothing.
    PlayerPrefs::setInt(PrefKeys::ConsentSet, 1);
    // The loop's last row stored 2, so the adapter has heard a single false. Closing the shown
    // interstitial triggers the next load, whose request is built after 1 was stored, while the
    // adapter's list still holds just that false.
    MobAdsNetwork::instance->ShowInterstitial();
    net().finishFullScreenAd(Finish::ClosedEarly);
    tick();
    EXPECT_FALSE(net().requests().back().hasExtra("npa", "1"));
    EXPECT_EQ(net().consentCalls(), (std::vector<bool>{false}));
}

// Time runs in 0.1 s ticks from the first InitializeAds: 10 ticks reach 1 s, 45 more 5.5 s, 44
// more 9.9 s and one more 10 s. The retries fall at 5 s and 10 s, and the network comes back
// between them. initializedCalled is true while a retry waits and false once the SDK has been
// called.
TEST_F(MobAdsNetworkTest, OfflineStartUpRetriesEveryFiveRealSecondsWithOneRetryWaiting) {
    Application::setInternetReachability(NetworkReachability::NotReachable);
    Time::setTimeScale(0);  // a paused game still retries
    auto* w = makeWrapper();
    const float dt = 0.1f;
    w->InitializeAds();
    EXPECT_EQ(net().initializeCalls(), 0);
    tick(10, dt);
    w->InitializeAds();  // while the retry waits: no second retry (it would fire at 6 s)
    w->InitializeAds();
    EXPECT_TRUE(w->initializedCalled);

    tick(45, dt);  // 5.5 s: the retry at 5 s found no network and waits again
    EXPECT_TRUE(w->initializedCalled);
    Application::setInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    tick(44, dt);  // 9.9 s
    // A second retry queued at 1 s would have run at 6 s with the network already back, so zero
    // calls here show that only one was waiting.
    EXPECT_EQ(net().initializeCalls(), 0);
    tick(1, dt);  // 10 s
    EXPECT_EQ(net().initializeCalls(), 1);
    EXPECT_FALSE(w->initializedCalled);
    tick(1, dt);
    EXPECT_TRUE(w->initialized);
    // Another 10 s is room for two more retry intervals, and neither may call the SDK again.
    tick(100, dt);
    EXPECT_EQ(net().initializeCalls(), 1);
}

TEST_F(MobAdsNetworkTest, ABannerThatFailsIsLoggedAndNotReloaded) {
    // This must be set before startedWrapper, because start-up sends the only banner request.
    net().settings.bannerFill = AdFill::never();
    startedWrapper();
    EXPECT_TRUE(logged("HandleFailedToReceiveAd event received with message: No fill"));
    tick(5);
    EXPECT_EQ(net().requestCount(AdFormat::Banner), 1u);
    MobAdsNetwork::instance->showBanner();
    EXPECT_FALSE(net().bannerShowing());
}

TEST_F(MobAdsNetworkTest, BannerEventsAreLogged) {
    startedWrapper();
    ASSERT_TRUE(net().clickBanner());
    tick();
    EXPECT_TRUE(logged("HandleAdOpened event received"));
    EXPECT_TRUE(logged("HandleAdLeftApplication event received"));
    EXPECT_TRUE(logged("HandleAdClosed event received"));
}

// The first wrapper and the static banner outlive the scene change, while the copy made by the new
// scene is gone after the next tick. The lookup by name confirms it, since the object found still
// carries the first wrapper.
TEST_F(MobAdsNetworkTest, ASecondWrapperInALaterSceneRemovesItself) {
    auto* first = startedWrapper();
    auto banner = MobAdsNetwork::bannerView;
    SceneManager::get().registerScene("Next", [](Scene&) {
        auto* copy = GameObject::create("MobAdsNetwork")->addComponent<MobAdsNetwork>();
        copy->PackageName = "";  // would report at start if it ever started
    });
    SceneManager::get().loadSceneNow("Next");
    tick();
    EXPECT_EQ(MobAdsNetwork::instance.get(), first);
    EXPECT_EQ(GameObject::find("MobAdsNetwork")->getComponent<MobAdsNetwork>(), first);
    EXPECT_EQ(MobAdsNetwork::bannerView, banner);
    EXPECT_TRUE(first->initialized);
}

TEST_F(MobAdsNetworkTest, InterstitialsRotateAfterEveryCloseAndFailure) {
    auto* w = startedWrapper();
    EXPECT_EQ(interstitialUnits(), (std::vector<std::string>{"inter-0"}));

    // Holding the old ad keeps it readable after the static has moved on to its successor, so its
    // state and its emptied handler list can be checked.
    auto first = MobAdsNetwork::interstitial;
    net().settings.interstitialFill = AdFill::never();
    w->ShowInterstitial();
    ASSERT_TRUE(net().openFullScreenAd());
    net().finishFullScreenAd(Finish::Watched);
    tick();  // closed: index 1 is asked for; the old one was destroyed before its successor came
    EXPECT_EQ(first->state(), AdObject::State::Destroyed);
    EXPECT_TRUE(first->onAdClosed.empty()) << "the closed one's handlers were removed";
    EXPECT_EQ(w->interstitialCounter, 1);
    tick();  // index 1: no fill; index 2 is asked for
    EXPECT_TRUE(logged("HandleInterstitialFailedToLoad event received with message: No fill"));
    net().settings.interstitialFill = AdFill::always();
    // inter-2 was requested during the previous tick, while fill was still off, and fails all the
    // same: the outcome follows the setting at the time of the request. The counter then wraps
    // from 2 to 0, and that fourth request fills.
    tick();  // index 2 (the last) fails: the next load uses index 0, and fills
    tick();
    EXPECT_EQ(interstitialUnits(), (std::vector<std::string>{"inter-0", "inter-1", "inter-2", "inter-0"}));
    EXPECT_EQ(w->interstitialCounter, 0);
    EXPECT_TRUE(MobAdsNetwork::interstitial->isLoaded());
    tick(10);
    EXPECT_EQ(net().requestCount(AdFormat::Interstitial), 4u) << "a loaded one waits to be shown";

    // The counter stands at 0, so the rotation step makes it 1 and asks for inter-1; the index 5
    // itself is dropped.
    w->LoadInterstitial(5);  // out of range: the next in rotation
    EXPECT_EQ(interstitialUnits().back(), "inter-1");
    EXPECT_EQ(w->interstitialCounter, 1);
    w->LoadInterstitial(0);  // a direct load does not move the counter
    EXPECT_EQ(interstitialUnits().back(), "inter-0");
    EXPECT_EQ(w->interstitialCounter, 1);
}

TEST_F(MobAdsNetworkTest, OneIdentifierReloadsItselfAndNoFillCostsOneRequestPerFrame) {
    net().settings.interstitialFill = AdFill::never();
    auto* w = startedWrapper({"only"});  // frame 2: the first failure asked again
    tick(10);
    // Start-up accounts for two requests, the first load and the one after its failure, and the
    // ten ticks add one each: 2 + 10 = 12. With a single identifier the rotation wraps straight
    // back to 0.
    EXPECT_EQ(net().requestCount(AdFormat::Interstitial), 12u);
    EXPECT_EQ(w->interstitialCounter, 0);
    for (auto& unit : interstitialUnits()) EXPECT_EQ(unit, "only");
}

TEST_F(MobAdsNetworkTest, ShowInterstitialShowsOnlyALoadedOneAndQueuesNothing) {
    // Three frames of latency open a gap in which the wrapper is initialised but its interstitial
    // is not loaded, so ShowInterstitial can be called too early.
    net().settings.latencyFrames = 3;
    auto* w = makeWrapper();
    w->InitializeAds();
    tick(3);  // initialised; the interstitial is still loading
    ASSERT_TRUE(w->initialized);
    w->ShowInterstitial();
    w->ShowInterstitial();
    tick(3);
    ASSERT_TRUE(MobAdsNetwork::interstitial->isLoaded());
    EXPECT_FALSE(net().openFullScreenAd()) << "the earlier asks were dropped";
    w->ShowInterstitial();
    EXPECT_EQ(net().openFullScreenAd()->unitId, "inter-0");
}

TEST_F(MobAdsNetworkTest, NoInterstitialIdentifiersLoadNoInterstitial) {
    // An empty list turns off interstitials alone; the banner and the rewarded ad are still
    // requested once each.
    auto* w = startedWrapper({});
    EXPECT_EQ(takeErrors(),
              (std::vector<std::string>{
                  "No interstitial ad unit identifiers are set: no interstitial will be loaded"}));
    EXPECT_EQ(net().requestCount(AdFormat::Interstitial), 0u);
    EXPECT_EQ(net().requestCount(AdFormat::Banner), 1u);
    EXPECT_EQ(net().requestCount(AdFormat::Rewarded), 1u);
    // The error was taken out of the list above, so a repeat of it by either call would show up in
    // the last check.
    w->ShowInterstitial();
    w->LoadInterstitial();
    EXPECT_FALSE(net().openFullScreenAd());
    EXPECT_TRUE(takeErrors().empty()) << "said once";
}

}  // namespace
}  // namespace flume
