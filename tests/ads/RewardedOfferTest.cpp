/*
 * Plays the rewarded offer from a failed level to its payout: AdsManager shows the popup,
 * MobAdsNetwork plays the video, and the reward unlocks the next level in PlayerPrefs and opens
 * the reward popup. The tests break this chain at different links, such as the video's ending, the
 * fill or the level controller. failLevel comes first wherever the fail offer is needed, since it
 * causes the offer and closes the interstitial that opens on failure. A watched offer then
 * finishes in two steps: the video's end saves the unlock, and Claim reloads the gameplay scene.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/AdsManager.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/loading/LoadingScreenLoader.h"
#include "playflow/gameManager.h"

namespace flume {
namespace {

using Finish = AdNetwork::Finish;

// The ad objects of the first scene, then a gameplay scene with a level controller of three
// levels playing level number 2 and failing it.
class RewardedOfferTest : public test::AdsFixture {
protected:
    AdsManager* ads = nullptr;
    GameObject* offerPopup = nullptr;
    GameObject* rewardPopup = nullptr;

    // Runs at the very start of SetUp, so a subclass can change the network's settings before the
    // first ad is requested.
    virtual void configure() {}

    void SetUp() override {
        configure();
        Application::setPlatform(RuntimePlatform::Android);
        // Level_Number counts from 1 while the controller's LevelNumber counts from 0, so the 2
        // stored here plays index 1 of the three levels. It is stored before the scene loads, so
        // that it is there when the controller starts.
        PlayerPrefs::setInt(PrefKeys::Level_Number, 2);
        ads = makeManager();
        offerPopup = make("UnlockLevelPopup", ads->transform());
        rewardPopup = make("YourRewardIsHere", ads->transform());
        // Both popups start hidden, so one found active later was opened by the code under test.
        offerPopup->setActive(false);
        rewardPopup->setActive(false);
        ads->UnlockLevelPopup = offerPopup;
        ads->YourRewardIsHere = rewardPopup;
        makeWrapper();
        SceneManager::get().registerScene("GamePlay", [](Scene&) {
            auto* loader = GameObject::create("Loader")->addComponent<LoadingScreenLoader>();
            auto* level = GameObject::create("GameManager")->addComponent<gameManager>();
            level->AllLevelsData.resize(3);
            level->Loading = loader;
            // Dialogs is addressed by position: failPanel() reads index 3, so "Fail" must stay
            // fourth in this list.
            for (const char* name : {"Pause", "Complete", "Late", "Fail", "Rate"}) {
                GameObject* dialog = GameObject::create(name);
                dialog->setActive(false);
                level->Dialogs.emplace_back(dialog);
            }
        });
        SceneManager::get().loadSceneNow("GamePlay");
        tick(3);  // started; the SDK has initialised and its ads have loaded
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // controller and the rewarded ad without checking them again.
        ASSERT_TRUE(gameManager::instance);
        ASSERT_TRUE(MobAdsNetwork::rewardedAd);
    }

    // Looks the controller up on each call, because a reload of GamePlay replaces it and a stored
    // pointer would still name the old one.
    gameManager* level() { return gameManager::instance.get(); }
    GameObject* failPanel() { return level()->Dialogs[3].get(); }

    // The fail sequence up to its end (time scale 0); the interstitial of the fail place is closed.
    void failLevel() {
        // The fail sequence is over within 3.1 s and leaves the time scale at 0. Finishing the
        // interstitial here leaves no full-screen ad open, so later checks of openFullScreenAd
        // concern the rewarded one.
        level()->OnLevelFail();
        runFor(3.1f);
        ASSERT_EQ(Time::timeScale(), 0.0f);
        net().finishFullScreenAd(Finish::ClosedEarly);
        tick();
    }
    std::size_t rewardedRequests() { return net().requestCount(AdFormat::Rewarded); }
};

TEST_F(RewardedOfferTest, WatchedRewardedAndClaimedGoesToTheNextLevel) {
    ASSERT_TRUE(MobAdsNetwork::rewardedAd->isLoaded());
    failLevel();
    EXPECT_TRUE(offerPopup->activeSelf()) << "an ad is loaded and a level runs";
    EXPECT_TRUE(ads->OnFailReward);
    EXPECT_FALSE(net().openFullScreenAd()) << "no video before the watch button";

    ads->RewardedVideo();
    EXPECT_FALSE(offerPopup->activeSelf());
    EXPECT_TRUE(logged("Showing Reward before"));
    EXPECT_TRUE(logged("Showing Reward After"));
    ASSERT_TRUE(net().openFullScreenAd());
    EXPECT_EQ(net().openFullScreenAd()->format, AdFormat::Rewarded);

    // Start-up has already requested a rewarded ad, so the count is taken just before the video
    // ends and the close must add exactly one.
    std::size_t before = rewardedRequests();
    net().finishFullScreenAd(Finish::Watched);
    tick();
    EXPECT_TRUE(rewardPopup->activeSelf());
    // Both records change on the reward itself, before Claim: the level number goes from 2 to 3,
    // and the unlock key of index 2, the third level, becomes 1.
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::Level_Number), 3);
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::levelUnlockKey(0, 2)), 1);
    EXPECT_TRUE(logged("RewardedAdClosed event received"));
    EXPECT_EQ(rewardedRequests(), before + 1) << "the close loads a fresh rewarded ad";

    // This Ref follows the failed level's controller and turns false once the reload has destroyed
    // it, which shows that the scene was really replaced.
    Ref<gameManager> failed = level();
    ads->Claim();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(rewardPopup->activeSelf());
    runFor(1.5f);  // the loading screen reloads the gameplay scene
    EXPECT_FALSE(failed);
    ASSERT_TRUE(gameManager::instance);
    EXPECT_EQ(level()->LevelNumber, 2) << "level number 3 plays";
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// One way of ending the offer without a reward. When cancel is true no video opens and finish is
// not used. A null line means no ad event is expected, and the log and reload checks are skipped.
struct Unrewarded {
    const char* name;
    bool cancel;  // the popup's cancel button instead of watch
    Finish finish;
    const char* line;
};

class RewardedOfferUnrewardedTest : public RewardedOfferTest,
                                    public ::testing::WithParamInterface<Unrewarded> {};

TEST_P(RewardedOfferUnrewardedTest, NoRewardWithoutWatchingToTheEnd) {
    const Unrewarded& c = GetParam();
    failLevel();
    ASSERT_TRUE(offerPopup->activeSelf());
    std::size_t before = rewardedRequests();
    if (c.cancel) {
        ads->RewardedVideoCancel();
        EXPECT_FALSE(net().openFullScreenAd());
    } else {
        ads->RewardedVideo();
        net().finishFullScreenAd(c.finish);
    }
    tick();
    EXPECT_FALSE(offerPopup->activeSelf());
    EXPECT_FALSE(rewardPopup->activeSelf());
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::Level_Number), 2) << "no unlock";
    EXPECT_TRUE(failPanel()->activeSelf()) << "the fail dialog stays";
    if (c.line) {
        EXPECT_TRUE(logged(c.line));
        EXPECT_EQ(rewardedRequests(), before + 1) << "a fresh rewarded ad loads";
    }
}

// The last argument turns each row's name into the test's suffix. GoogleTest needs these to be
// unique and made of letters, digits or underscores, hence names without spaces.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedOfferUnrewardedTest,
    ::testing::Values(Unrewarded{"cancelled", true, Finish::ClosedEarly, nullptr},
                      Unrewarded{"closedEarly", false, Finish::ClosedEarly,
                                 "RewardedAdClosed event received"},
                      Unrewarded{"failedToShow", false, Finish::FailedToShow,
                                 "RewardedAdFailedToShow event received with message: Ad failed to show"}),
    [](const auto& info) { return std::string(info.param.name); });

class RewardedOfferNoFillTest : public RewardedOfferTest {
    void configure() override { AdsSdk::network().settings.rewardedFill = AdFill::never(); }
};

// The popup needs both a loaded ad and a running level, while OnFailReward needs only the level,
// so here the flag is set although nothing is shown.
TEST_F(RewardedOfferNoFillTest, AFailedLevelWithNoRewardedAdShowsNoPopup) {
    failLevel();
    EXPECT_TRUE(logged("Rewarded ad is not ready yet"));
    EXPECT_FALSE(offerPopup->activeSelf());
    EXPECT_TRUE(ads->OnFailReward) << "still set while a level runs";
}

TEST_F(RewardedOfferTest, AShowThatFailsAtOnceRunsTheFailActionAndReloads) {
    // With this setting the rewarded ad never opens, whereas the failedToShow row above ends one
    // that had opened. The event is delivered by the next tick, along with the request for a
    // replacement.
    net().settings.failToShow = true;
    failLevel();
    std::size_t before = rewardedRequests();
    ads->RewardedVideo();
    EXPECT_FALSE(net().openFullScreenAd());
    tick();
    EXPECT_TRUE(logged("RewardedAdFailedToShow event received with message: Ad failed to show"));
    EXPECT_EQ(rewardedRequests(), before + 1);
    EXPECT_FALSE(rewardPopup->activeSelf());
}

TEST_F(RewardedOfferTest, OutsideALevelTheRewardAndClaimDoNothing) {
    // The rewarded offer was made during the level; the player has left for the menu.
    failLevel();
    // The video opens while the level runs but ends after its controller has gone, so the reward
    // arrives with no level to pay and the stored number stays at 2.
    ads->RewardedVideo();
    SceneManager::get().registerScene("MainMenu", [](Scene&) { GameObject::create("Menu"); });
    SceneManager::get().loadSceneNow("MainMenu");
    ASSERT_FALSE(gameManager::instance);
    net().finishFullScreenAd(Finish::Watched);
    tick();
    EXPECT_FALSE(rewardPopup->activeSelf());
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::Level_Number), 2);
    // Claim sets the time scale to 1 when a level controller exists, so starting from 0 makes an
    // unwanted run visible.
    Time::setTimeScale(0);
    ads->Claim();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "no level controller: nothing happens";

    // A new offer outside a level shows no popup, but its actions are kept.
    ads->ShowRewardedAd();
    EXPECT_FALSE(offerPopup->activeSelf());
}

TEST_F(RewardedOfferTest, AnOfferMadeOutsideALevelNeverPaysTheLevel) {
    SceneManager::get().registerScene("MainMenu", [](Scene&) { GameObject::create("Menu"); });
    SceneManager::get().loadSceneNow("MainMenu");
    ads->ShowRewardedAd();  // loaded, but no level runs: no popup, the payout stays gated
    EXPECT_FALSE(offerPopup->activeSelf());
    // The flag is decided when the offer is made. GamePlay is loaded only afterwards, and the
    // reward earned there pays nothing even though a controller is present by then.
    EXPECT_FALSE(ads->OnFailReward);
    SceneManager::get().loadSceneNow("GamePlay");
    tick();
    // Without a popup there is no watch button to press, so the video is started on the wrapper
    // directly.
    MobAdsNetwork::instance->ShowRewardedVideo();
    net().finishFullScreenAd(Finish::Watched);
    tick();
    EXPECT_FALSE(rewardPopup->activeSelf());
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::Level_Number), 2);
}

}  // namespace
}  // namespace flume
