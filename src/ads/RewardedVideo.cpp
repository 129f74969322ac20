/*
 * Loads a rewarded ad one second after the first of these components starts, and shows it on
 * request, without going through the shared wrapper. The ad, its identifier and the first-time
 * flag are static, so later components find and show the same ad. The event handlers only write
 * log lines.
 */
#include "ads/RewardedVideo.h"

#include "platform/core/Log.h"

namespace flume {

std::string RewardedVideo::MobAdsRewardedVideoID = "ca-app-pub-3940256099942544/5224354917";
std::string RewardedVideo::RewardedInterstitialFinal;
std::string RewardedVideo::adUnitId;
std::shared_ptr<RewardedAd> RewardedVideo::rewardedAd;
bool RewardedVideo::FirstTimeFlag = false;

void RewardedVideo::start() {
    if (FirstTimeFlag) return;
    FirstTimeFlag = true;
    // The identifier is taken now, a second ahead of the load, so a later change to
    // MobAdsRewardedVideoID does not reach the pending one.
    RewardedInterstitialFinal = MobAdsRewardedVideoID;
    // A by-name timer ends with its component, so `this` is alive whenever it fires.
    invoke("CreateAndLoadRewardedAd", 1, [this] { CreateAndLoadRewardedAd(); });
}

void RewardedVideo::CreateAndLoadRewardedAd() {
    adUnitId = RewardedInterstitialFinal;
    rewardedAd = std::make_shared<RewardedAd>(adUnitId);
    // These callbacks hold no pointer to the component, since the static ad can outlive the one
    // that loaded it.
    rewardedAd->onAdLoaded.add([] { HandleRewardedAdLoaded(); });
    rewardedAd->onAdFailedToLoad.add([](const std::string& m) { HandleRewardedAdFailedToLoad(m); });
    rewardedAd->onAdOpening.add([] { HandleRewardedAdOpening(); });
    rewardedAd->onAdFailedToShow.add([](const std::string& m) { HandleRewardedAdFailedToShow(m); });
    // The scene is copied at load time: the reward line names the screen set on the loading
    // component, even if another component shows the ad.
    rewardedAd->onUserEarnedReward.add([scene = activeScene](const Reward& r) { OnSuccess(scene, r); });
    rewardedAd->onAdClosed.add([] { HandleRewardedAdClosed(); });
    rewardedAd->loadAd(CreateAdRequest());
}

AdRequest RewardedVideo::CreateAdRequest() { return AdRequest::Builder().addKeyword("game").build(); }

void RewardedVideo::ShowRewardedAd() {
    // No ad yet, as during the first second, and an ad still loading both end in the log line; the
    // request is not queued.
    if (rewardedAd && rewardedAd->isLoaded())
        rewardedAd->show();
    else
        Log::info("Rewarded ad is not ready yet");
}

void RewardedVideo::HandleRewardedAdLoaded() { Log::info("RewardedAdLoaded event received"); }

void RewardedVideo::HandleRewardedAdFailedToLoad(const std::string& message) {
    Log::info("RewardedAdFailedToLoad event received with message: " + message);
}

void RewardedVideo::HandleRewardedAdOpening() { Log::info("RewardedAdOpening event received"); }

void RewardedVideo::HandleRewardedAdFailedToShow(const std::string& message) {
    Log::info("RewardedAdFailedToShow event received with message: " + message);
}

void RewardedVideo::HandleRewardedAdClosed() { Log::info("RewardedAdClosed event received"); }

void RewardedVideo::OnSuccess(ActiveScene scene, const Reward&) {
    switch (scene) {
        case ActiveScene::MainMenu:
            Log::info("onSuccess: MM");
            break;
        case ActiveScene::Selection:
            Log::info("onSuccess: SS");
            break;
        case ActiveScene::Level:
            Log::info("onSuccess: LS");
            break;
        case ActiveScene::Gameplay:
            Log::info("onSuccess: GP");
            break;
        default:
            break;  // any other value writes nothing
    }
}

}  // namespace flume
