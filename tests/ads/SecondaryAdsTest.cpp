/*
 * Tests two further users of rewarded ads: a panel that counts successes and failures on labels
 * and passes its buttons on to MobAdsNetwork, and RewardedVideo, which loads an ad of its own. The
 * panel tests build the wrapper, and one adds AdsManager, so that a reward travels from the
 * network through the kept offer action to the panel's count. The RewardedVideo tests build no
 * wrapper, so the requests they count come from that class alone. Its ad is shared between
 * instances and loaded once, a second after the first start, with no retry and no replacement.
 */
#include <gtest/gtest.h>

#include "ads/AdsCallingScript.h"
#include "ads/AdsFixture.h"
#include "ads/RewardedVideo.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"

namespace flume {
namespace {

using Finish = AdNetwork::Finish;

class AdsCallingScriptTest : public test::AdsFixture {
protected:
    AdsCallingScript* panel = nullptr;
    Text* successLabel = nullptr;
    Text* failLabel = nullptr;
    void SetUp() override {
        panel = make("AdsTestPanel")->addComponent<AdsCallingScript>();
        successLabel = make("Successes")->addComponent<Text>();
        failLabel = make("Fails")->addComponent<Text>();
        panel->successCount = successLabel;
        panel->failCOunt = failLabel;
    }
};

TEST_F(AdsCallingScriptTest, CountsSurviveInitializeAdsWhichOnlyResetsTheLabels) {
    makeWrapper();
    panel->ShowRewardedAd();  // nothing loaded yet: a failure
    EXPECT_TRUE(logged("Rewarded ad is not ready yet"));
    EXPECT_EQ(failLabel->textUtf8(), "1");
    panel->RewardSuccessfull();
    panel->RewardSuccessfull();
    EXPECT_EQ(successLabel->textUtf8(), "2");

    // The labels go back to 0 but the counters keep their 2 successes and 1 failure, so the next
    // reward writes 3 and the next failure 2.
    panel->InitializeAds();
    EXPECT_EQ(net().initializeCalls(), 1);
    EXPECT_EQ(successLabel->textUtf8(), "0");
    EXPECT_EQ(failLabel->textUtf8(), "0");
    EXPECT_EQ(panel->success, 2);
    panel->RewardSuccessfull();
    EXPECT_EQ(successLabel->textUtf8(), "3");
    panel->RewardFailed();
    EXPECT_EQ(failLabel->textUtf8(), "2");
}

TEST_F(AdsCallingScriptTest, ButtonsDriveTheWrapper) {
    startedWrapper();
    // Hiding comes first so that ShowBanner has a visible change to make.
    panel->HideBanner();
    EXPECT_FALSE(net().bannerShowing());
    panel->ShowBanner();
    EXPECT_TRUE(net().bannerShowing());
    panel->ShowIntersitial();
    ASSERT_TRUE(net().openFullScreenAd());
    EXPECT_EQ(net().openFullScreenAd()->format, AdFormat::Interstitial);
}

TEST_F(AdsCallingScriptTest, ARewardEarnedThroughTheOfferIsCountedHere) {
    auto* ads = makeManager();
    GameObject* popup = make("UnlockLevelPopup", ads->transform());
    popup->setActive(false);
    ads->UnlockLevelPopup = popup;
    startedWrapper();

    // Outside a level: no popup, but the actions are kept for a video shown later.
    panel->ShowRewardedAd();
    EXPECT_FALSE(popup->activeSelf());
    // The wrapper is asked directly because no popup offers a watch button. The action kept from
    // ShowRewardedAd is what raises success to 1.
    MobAdsNetwork::instance->ShowRewardedVideo();
    net().finishFullScreenAd(Finish::Watched);
    // The second tick matters: the close only asks for a fresh ad, and the popup expected below
    // needs that ad to be loaded.
    tick(2);  // reward and close, then a fresh ad has loaded
    EXPECT_EQ(panel->success, 1);

    // During a level: the offer popup, and its watch button pays the panel's action.
    make("GameManager")->addComponent<gameManager>();
    tick();
    panel->ShowRewardedAd();
    EXPECT_TRUE(popup->activeSelf());
    ads->RewardedVideo();
    net().finishFullScreenAd(Finish::Watched);
    tick();
    EXPECT_EQ(panel->success, 2);
    EXPECT_EQ(successLabel->textUtf8(), "2");
    EXPECT_EQ(panel->fails, 0);
    EXPECT_TRUE(logged("No level records in the level controller; nothing to play"));
}

class RewardedVideoTest : public test::AdsFixture {
protected:
    // Sets activeScene before any tick, so the component starts with its tag in place.
    RewardedVideo* loader(ActiveScene scene, const char* name = "RewardedVideo") {
        auto* r = make(name)->addComponent<RewardedVideo>();
        r->activeScene = scene;
        return r;
    }
};

TEST_F(RewardedVideoTest, LoadsOneAdASecondAfterTheFirstStartAndNeverReplacesIt) {
    auto* r = loader(ActiveScene::Gameplay);
    tick();
    r->ShowRewardedAd();
    EXPECT_TRUE(logged("Rewarded ad is not ready yet"));
    // The first tick plus 0.9 s is still short of the one-second wait, and 0.2 s more passes it,
    // so the single request is pinned between the two checks.
    runFor(0.9f);
    EXPECT_EQ(net().requestCount(), 0u);
    runFor(0.2f);
    ASSERT_EQ(net().requestCount(), 1u);
    const auto& req = net().requests()[0];
    EXPECT_EQ(req.unitId, "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(req.keywords, (std::vector<std::string>{"game"}));
    EXPECT_TRUE(req.extras.empty()) << "never the non-personalised marker, consent or not";
    tick();
    EXPECT_TRUE(logged("RewardedAdLoaded event received"));

    // Clearing the log lets the whole list be compared, which also fixes the order: opening,
    // reward, then close.
    log->clear();
    r->ShowRewardedAd();
    net().finishFullScreenAd(Finish::Watched);
    tick();
    EXPECT_EQ(infoLines(), (std::vector<std::string>{"RewardedAdOpening event received", "onSuccess: GP",
                                                     "RewardedAdClosed event received"}));
    // The watched ad is used up and nothing takes its place, so this ask is refused and the total
    // is still one request 120 frames later.
    r->ShowRewardedAd();
    EXPECT_TRUE(logged("Rewarded ad is not ready yet"));
    tick(120);
    EXPECT_EQ(net().requestCount(), 1u);
}

TEST_F(RewardedVideoTest, AFailedLoadIsNotRetried) {
    net().settings.rewardedFill = AdFill::never();
    loader(ActiveScene::MainMenu);
    // Three seconds cover the one-second wait and leave nearly two more in which a retry would
    // show up in the count.
    runFor(3);
    EXPECT_TRUE(logged("RewardedAdFailedToLoad event received with message: No fill"));
    EXPECT_EQ(net().requestCount(), 1u);
}

TEST_F(RewardedVideoTest, ALaterInstanceShowsTheFirstOnesAdWhichKeepsItsTagAfterItsSceneHasGone) {
    loader(ActiveScene::Selection);
    runFor(1.1f);
    SceneManager::get().registerScene("Next", [](Scene&) {
        GameObject::create("RewardedVideo")->addComponent<RewardedVideo>()->activeScene =
            ActiveScene::Gameplay;
    });
    SceneManager::get().loadSceneNow("Next");  // the first instance goes with its scene
    tick(120);
    EXPECT_EQ(net().requestCount(), 1u) << "a later instance's start does nothing";
    // The instance asked here is tagged Gameplay, yet the reward logs SS: the tag belongs to the
    // ad, set by the Selection instance that loaded it, and not to whoever shows it.
    GameObject::find("RewardedVideo")->getComponent<RewardedVideo>()->ShowRewardedAd();
    net().finishFullScreenAd(Finish::Watched);
    tick();
    EXPECT_TRUE(logged("onSuccess: SS"));
    EXPECT_FALSE(logged("onSuccess: GP"));
}

TEST_F(RewardedVideoTest, TheRewardLineIsTaggedByScreen) {
    struct Case {
        ActiveScene scene;
        const char* line;
    };
    // The value 7 matches none of the four screens above it and must log nothing, which the null
    // line turns into an empty expected list. The log is cleared in each round so that earlier
    // lines do not spoil the exact comparison.
    for (Case c :
         {Case{ActiveScene::MainMenu, "onSuccess: MM"}, Case{ActiveScene::Selection, "onSuccess: SS"},
          Case{ActiveScene::Level, "onSuccess: LS"}, Case{ActiveScene::Gameplay, "onSuccess: GP"},
          Case{static_cast<ActiveScene>(7), nullptr}}) {
        log->clear();
        RewardedVideo::OnSuccess(c.scene, Reward{});
        EXPECT_EQ(infoLines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace flume
