/*
 * Drives the ad objects of the SDK against an in-process network whose fill, latency and failures
 * each test sets. An ad's load request is recorded by the network at once, while its answer and
 * its later events reach the handlers on a following frame, so nearly every check needs a tick()
 * first. Tests log events with their frame number and compare whole lists, which fixes both order
 * and timing. The network also plays the user: the test clicks or finishes the ad that is open.
 * Ads are held by shared_ptr and may be dropped or outlive the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/MediationAdapter.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

class AdNetworkTest : public test::EngineFixture {
protected:
    // Bound once, when the fixture is built. A test that replaces the engine asks
    // AdsSdk::network() again instead of using this reference.
    AdNetwork& net = AdsSdk::network();
    std::vector<std::string> events;

    AdRequest request() { return AdRequest::Builder().addKeyword("game").addExtra("npa", "1").build(); }

    // Records every event of the ad as "<what>@<frame>".
    void watch(InterstitialAd& ad) {
        // The handlers capture the fixture, not the ad, so they hold no reference that would keep
        // the ad alive.
        ad.onAdLoaded.add([this] { note("loaded"); });
        ad.onAdFailedToLoad.add([this](const std::string& m) { note("failed:" + m); });
        ad.onAdOpened.add([this] { note("opened"); });
        ad.onAdClosed.add([this] { note("closed"); });
        ad.onAdLeavingApplication.add([this] { note("left"); });
    }
    void watch(RewardedAd& ad) {
        ad.onAdLoaded.add([this] { note("loaded"); });
        ad.onAdFailedToLoad.add([this](const std::string& m) { note("failed:" + m); });
        ad.onAdOpening.add([this] { note("opening"); });
        ad.onAdFailedToShow.add([this](const std::string& m) { note("showfail:" + m); });
        // Only the reward's type is logged, so a watched ad gives "reward:coins" and the amount is
        // not checked.
        ad.onUserEarnedReward.add([this](const Reward& r) { note("reward:" + r.type); });
        ad.onAdClosed.add([this] { note("closed"); });
    }
    void note(const std::string& what) { events.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

TEST_F(AdNetworkTest, EventsComeOnALaterFrameNeverInsideTheCall) {
    // Moves off frame 0, so the load below is asked in frame 1 and its answer carries a different
    // number, 2.
    tick();  // frame 1
    int inits = 0;
    // Two calls before the first has completed: neither callback may run inside its call, and the
    // second must not be swallowed.
    AdsSdk::initialize([&](const InitializationStatus&) { ++inits; });
    AdsSdk::initialize([&](const InitializationStatus&) { ++inits; });
    auto ad = std::make_shared<InterstitialAd>("unit-1");
    watch(*ad);
    ad->loadAd(request());
    EXPECT_EQ(inits, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_FALSE(net.initialized());

    tick();  // frame 2
    EXPECT_EQ(inits, 2) << "each initialise call gets its completion";
    EXPECT_TRUE(net.initialized());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded@2"}));
    EXPECT_TRUE(ad->isLoaded());

    ad->show();
    EXPECT_EQ(events.size(), 1u);
    ASSERT_TRUE(net.openFullScreenAd());
    EXPECT_EQ(net.openFullScreenAd()->unitId, "unit-1");
    // Showing uses up the loaded ad at once, although its opened event is still to come.
    EXPECT_FALSE(ad->isLoaded());
    ASSERT_TRUE(net.finishFullScreenAd(AdNetwork::Finish::Watched));
    EXPECT_FALSE(net.openFullScreenAd());
    EXPECT_FALSE(net.finishFullScreenAd(AdNetwork::Finish::Watched)) << "nothing open any more";
    tick();  // frame 3
    // Show and finish both happened in frame 2. Their events wait for frame 3 and still come in
    // order, opened before closed.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded@2", "opened@3", "closed@3"}));
}

TEST_F(AdNetworkTest, LatencyInFramesAndInRealSeconds) {
    net.settings.latencyFrames = 5;
    auto ad = std::make_shared<InterstitialAd>("u");
    watch(*ad);
    ad->loadAd(request());  // frame 0
    // Asked in frame 0 with a latency of 5: four ticks reach frame 4, one short, and the next
    // brings the answer.
    tick(4);
    EXPECT_TRUE(events.empty());
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded@5"}));

    events.clear();
    net.settings.latencyFrames = 0;  // still the next frame at the earliest
    // 0.5 s is 30 frames at 60 a second, so a load asked in frame 5 is answered in frame 35. The
    // 29 ticks below stop at frame 34, after about 0.48 s.
    net.settings.latencySeconds = 0.5f;
    ad = std::make_shared<InterstitialAd>("u");
    watch(*ad);
    ad->loadAd(request());  // frame 5, t = 5/60
    // With game time stopped, a latency measured in scaled time would never run out.
    Time::setTimeScale(0);  // the network keeps real time
    tick(29);
    EXPECT_TRUE(events.empty());
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded@35"}));
}

// The cap counts real seconds from the last interstitial opened: a load inside the window is
// answered when the window ends, one after it at once; rewarded ads are not capped.
TEST_F(AdNetworkTest, FrequencyCapHoldsAnInterstitialFillUntilItsWindowAfterOneOpened) {
    net.settings.interstitialCapSeconds = 2;  // 120 frames
    auto first = std::make_shared<InterstitialAd>("u");
    first->loadAd(request());
    tick();
    ASSERT_TRUE(first->isLoaded()) << "nothing opened yet: no cap";
    // The first load was answered in frame 1, so these 30 ticks lead to frame 31.
    tick(30);
    first->show();  // opens at frame 31; the cap runs from here
    // Closed at once, and early: the window still counts from the opening, so the way an ad ends
    // does not shorten it.
    ASSERT_TRUE(net.finishFullScreenAd(AdNetwork::Finish::ClosedEarly));
    Time::setTimeScale(0);  // the cap keeps real time: a paused game does not stop it
    auto held = std::make_shared<InterstitialAd>("u");
    held->loadAd(request());
    auto rewarded = std::make_shared<RewardedAd>("r");
    rewarded->loadAd(request());
    tick(2);
    EXPECT_TRUE(rewarded->isLoaded());
    // 2 and 115 ticks after the opening make 117 frames, or 1.95 s. The five that follow make 122,
    // about 2.03 s, just past the window.
    tick(115);
    EXPECT_FALSE(held->isLoaded()) << "1.95 s after the open";
    EXPECT_EQ(net.requestCount(AdFormat::Interstitial), 2u) << "asked once";
    tick(5);
    EXPECT_TRUE(held->isLoaded()) << "just over 2 s after the open";

    // Far beyond two seconds after frame 31. The held ad was loaded but never shown, so it started
    // no new window.
    tick(130);
    auto late = std::make_shared<InterstitialAd>("u");
    late->loadAd(request());
    tick();
    EXPECT_TRUE(late->isLoaded()) << "a load after the window is answered at once";
}

TEST_F(AdNetworkTest, RecordsRequestsAndConsentAndAnswersByFillAndReachability) {
    MediationAdapter::setConsentMetaData(false);
    // A second call with the other value: both are kept in order, not just the last.
    MediationAdapter::setConsentMetaData(true);
    EXPECT_EQ(net.consentCalls(), (std::vector<bool>{false, true}));
    AdsSdk::setiOSAppPauseOnBackground(true);
    EXPECT_EQ(net.appPauseOnBackground(), std::optional<bool>(true));

    net.settings.interstitialFill = AdFill::never();
    net.settings.noFillMessage = "nothing today";
    auto a = std::make_shared<InterstitialAd>("never-unit");
    watch(*a);
    a->loadAd(AdRequest::Builder().addKeyword("game").build());
    // Goes offline after the first load but before its answer. That load still fails with the
    // no-fill message, and only the second reports a network error.
    Application::setInternetReachability(NetworkReachability::NotReachable);
    auto b = std::make_shared<RewardedAd>("offline-unit");
    watch(*b);
    b->loadAd(request());
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"failed:nothing today@1", "failed:Network error@1"}));

    // Both loads failed, yet both are on record: a request counts when it is asked, not when it is
    // filled.
    ASSERT_EQ(net.requests().size(), 2u);
    const auto& r0 = net.requests()[0];
    EXPECT_EQ(r0.format, AdFormat::Interstitial);
    EXPECT_EQ(r0.unitId, "never-unit");
    EXPECT_EQ(r0.keywords, (std::vector<std::string>{"game"}));
    EXPECT_TRUE(r0.extras.empty());
    EXPECT_FALSE(r0.filled);
    EXPECT_TRUE(net.requests()[1].hasExtra("npa", "1"));
    EXPECT_EQ(net.requestCount(AdFormat::Rewarded), 1u);
}

TEST_F(AdNetworkTest, FillAtARateRepeatsWithTheSeed) {
    auto run = [&](std::uint64_t seed) {
        // Seeding at the start of each run makes the draws depend on the seed alone and not on the
        // runs before it.
        net.seed(seed);
        net.settings.bannerFill = AdFill::withRate(0.5f);
        std::string fills;
        for (int i = 0; i < 64; ++i) {
            auto b = std::make_shared<BannerView>("b", AdSize::SmartBanner, AdPosition::Top);
            b->loadAd(request());
            // Read straight after loadAd() with no tick between, so whether a request is filled is
            // already settled inside the call. Only the event waits for a later frame.
            fills += net.requests().back().filled ? '1' : '0';
        }
        return fills;
    };
    std::string first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    auto ones = std::count(first.begin(), first.end(), '1');
    // 64 draws at one half average 32 with a standard deviation of 4, so the bounds lie four
    // deviations away on either side. The seed is fixed, so the result does not vary between runs.
    EXPECT_GT(ones, 16);
    EXPECT_LT(ones, 48);
}

TEST_F(AdNetworkTest, BannerShowHideDestroyAndUnsubscribe) {
    // With this off, a loaded banner appears only if show() was called, which lets the test tell
    // the two causes apart.
    net.settings.bannerVisibleOnLoad = false;
    auto banner = std::make_shared<BannerView>("banner-unit", AdSize::SmartBanner, AdPosition::Top);
    int loaded = 0, opened = 0;
    banner->onAdLoaded.add([&] { ++loaded; });
    auto openedId = banner->onAdOpened.add([&] { ++opened; });
    banner->show();  // before it has loaded: seen once it loads
    banner->loadAd(request());
    EXPECT_FALSE(net.bannerShowing());
    tick();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(net.bannerShowing());
    EXPECT_EQ(net.bannerUnitId(), "banner-unit");
    banner->hide();
    EXPECT_FALSE(net.bannerShowing());
    // A hidden banner takes no click, so the call reports false and opened stays at 0.
    EXPECT_FALSE(net.clickBanner());
    banner->show();
    ASSERT_TRUE(net.clickBanner());
    tick();
    EXPECT_EQ(opened, 1);
    // Removal needs the id that add() returned, which is why it was kept above.
    banner->onAdOpened.remove(openedId);
    net.clickBanner();
    tick();
    EXPECT_EQ(opened, 1) << "an unsubscribed handler gets no events";

    // Destroyed while a load is still on its way: the answer due on the next tick is dropped.
    banner->loadAd(request());
    banner->destroy();
    tick();
    EXPECT_EQ(loaded, 1) << "a destroyed banner gets no events";
    EXPECT_FALSE(net.bannerShowing());
    banner->show();
    EXPECT_FALSE(net.bannerShowing());

    // The second banner never calls show(), so its being on screen comes from this setting alone.
    net.settings.bannerVisibleOnLoad = true;
    auto second = std::make_shared<BannerView>("second", AdSize::SmartBanner, AdPosition::Top);
    second->loadAd(request());
    tick();
    EXPECT_EQ(net.bannerUnitId(), "second");
}

TEST_F(AdNetworkTest, InterstitialShowsOnlyWhenLoadedAndOneAtATime) {
    auto a = std::make_shared<InterstitialAd>("a");
    auto b = std::make_shared<InterstitialAd>("b");
    watch(*a);
    a->show();  // not loaded: nothing, no event
    a->loadAd(request());
    // b is not watched, so the event list holds only what happens to a.
    b->loadAd(request());
    a->show();  // still loading
    tick();
    EXPECT_FALSE(net.openFullScreenAd());
    a->show();
    b->show();  // another one covers the screen
    EXPECT_EQ(net.openFullScreenAd()->unitId, "a");
    EXPECT_TRUE(b->isLoaded());
    // The click adds "left" between opened and closed, all three delivered in frame 2.
    EXPECT_TRUE(net.clickFullScreenAd());
    net.finishFullScreenAd(AdNetwork::Finish::ClosedEarly);
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded@1", "opened@2", "left@2", "closed@2"}));

    // A failed show costs the interstitial nothing: no event is needed and the same ad can be
    // shown once the setting is off. The rewarded ad in the next test loses its load instead.
    net.settings.failToShow = true;
    b->show();
    EXPECT_FALSE(net.openFullScreenAd());
    EXPECT_TRUE(b->isLoaded()) << "an interstitial that cannot show stays loaded";
    net.settings.failToShow = false;
    b->show();
    b->destroy();
    EXPECT_FALSE(net.openFullScreenAd()) << "destroying the open ad takes it off the screen";
}

TEST_F(AdNetworkTest, RewardedOutcomes) {
    struct Case {
        const char* name;
        bool failToShow;
        // Empty when the ad never gets on screen, since there is then nothing for the test to
        // finish.
        std::optional<AdNetwork::Finish> finish;
        std::vector<std::string> after;  // events after "loaded@1"
    };
    std::vector<Case> cases = {
        {"watched", false, AdNetwork::Finish::Watched, {"opening@2", "reward:coins@2", "closed@2"}},
        {"closed early", false, AdNetwork::Finish::ClosedEarly, {"opening@2", "closed@2"}},
        {"fails while open",
         false,
         AdNetwork::Finish::FailedToShow,
         {"opening@2", "showfail:Ad failed to show@2"}},
        {"cannot show", true, std::nullopt, {"showfail:Ad failed to show@2"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old engine is destroyed before the new one is made, so the two never exist together.
        // The frame count starts over, which is why each case can expect "loaded@1".
        engine.reset();
        engine = std::make_unique<Engine>();
        AdNetwork& n = AdsSdk::network();
        events.clear();
        n.settings.failToShow = c.failToShow;
        auto ad = std::make_shared<RewardedAd>("r");
        watch(*ad);
        ad->loadAd(request());
        tick();
        ad->show();
        if (c.finish) {
            EXPECT_TRUE(n.finishFullScreenAd(*c.finish));
        }
        tick();
        std::vector<std::string> want{"loaded@1"};
        want.insert(want.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(events, want);
        EXPECT_FALSE(ad->isLoaded()) << "a shown rewarded ad never shows again";
        // Without a new load the second show gives a failure event on the next frame, not silence
        // as with an interstitial.
        ad->show();
        tick();
        EXPECT_EQ(events.back(), "showfail:Ad is not ready@3");
    }
}

TEST_F(AdNetworkTest, ReloadingFromTheFailureHandlerCostsOneRequestPerFrame) {
    net.settings.rewardedFill = AdFill::never();
    std::shared_ptr<RewardedAd> current;
    int failures = 0;
    // A std::function captured by reference, so that the handler can call it again from inside
    // itself.
    std::function<void()> load = [&] {
        current = std::make_shared<RewardedAd>("r");  // drops the ad whose handler is running
        current->onAdFailedToLoad.add([&](const std::string&) {
            ++failures;
            // Asks again from inside the failure. This does not recurse without end, because the
            // new answer comes on a later frame.
            load();
        });
        current->loadAd(request());
    };
    load();
    tick(10);
    EXPECT_EQ(failures, 10);
    // Ten ticks bring ten failures, each with one reload; the first load makes eleven.
    EXPECT_EQ(net.requestCount(), 11u);
}

TEST_F(AdNetworkTest, AnAdOutlivingItsEngineIsInert) {
    auto old = std::make_shared<InterstitialAd>("old");
    old->loadAd(request());
    tick();
    ASSERT_TRUE(old->isLoaded());
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_FALSE(old->connected());
    EXPECT_FALSE(old->isLoaded());
    // Calls on the old ad must neither crash nor attach it to the new engine's network, whose
    // request count stays 0 below.
    old->show();
    old->loadAd(request());
    old->destroy();
    EXPECT_FALSE(AdsSdk::network().openFullScreenAd());
    EXPECT_EQ(AdsSdk::network().requestCount(), 0u);
}

TEST_F(AdNetworkTest, SettingsFromText) {
    struct Case {
        const char* key;
        const char* value;
        bool ok;
    };
    // The rows run in order on the same network, so later ones build on earlier ones: "fill" sets
    // every format to never, then "fill.rewarded" changes one of them.
    for (auto c : std::vector<Case>{{"fill", "never", true},
                                    {"fill.rewarded", "0.25", true},
                                    {"fill.banner", "1.5", false},
                                    {"fill.interstitial", "sometimes", false},
                                    {"latency.frames", "3", true},
                                    {"latency.frames", "-1", false},
                                    {"latency.seconds", "0.5", true},
                                    {"latency.seconds", "soon", false},
                                    {"cap.interstitial", "45", true},
                                    {"cap.interstitial", "-1", false},
                                    {"showfail", "on", true},
                                    {"showfail", "maybe", false},
                                    {"message.nofill", "empty shelf", true},
                                    {"seed", "42", true},
                                    {"colour", "red", false}}) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // An empty result means the setting was accepted; a refused one returns text.
        EXPECT_EQ(net.applySetting(c.key, c.value).empty(), c.ok);
    }
    // The refused 1.5 left the banner as "fill" had set it. In the same way -1 did not replace the
    // 3 frames or the 45 seconds, and "maybe" did not turn showfail off.
    EXPECT_EQ(net.settings.bannerFill.mode, AdFill::Mode::Never);
    EXPECT_EQ(net.settings.rewardedFill.mode, AdFill::Mode::Rate);
    EXPECT_FLOAT_EQ(net.settings.rewardedFill.rate, 0.25f);
    EXPECT_EQ(net.settings.latencyFrames, 3);
    EXPECT_FLOAT_EQ(net.settings.latencySeconds, 0.5f);
    EXPECT_FLOAT_EQ(net.settings.interstitialCapSeconds, 45);
    EXPECT_TRUE(net.settings.failToShow);
    EXPECT_EQ(net.settings.noFillMessage, "empty shelf");
}

}  // namespace
}  // namespace flume
