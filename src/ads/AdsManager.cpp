/*
 * Turns a place's request for ads into calls on the ad wrapper. showAd picks a handler; it either
 * runs the shared banner-and-interstitial step or, when play goes on, hides the banner. The
 * rewarded offer takes a longer path: ShowRewardedAd hands the wrapper two actions, RewardedVideo
 * plays the video, an earned reward comes back through RewardSuccessfull, and Claim moves on to
 * the next level.
 */
#include "ads/AdsManager.h"

#include "ads/MobAdsNetwork.h"
#include "platform/core/Time.h"
#include "playflow/gameManager.h"

namespace flume {

Ref<AdsManager> AdsManager::instance;

void AdsManager::awake() {
    gameObject()->dontDestroyOnLoad();
    if (instance) {
        destroy(gameObject());
        return;
    }
    instance = this;
}

void AdsManager::start() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
}

void AdsManager::showAd(adLocation Location) {
    switch (Location) {
        case adLocation::MainMenu:
            MainMenuAds();
            break;
        case adLocation::ModeSelection:
        case adLocation::LevelSelection:
            Mode_Ls_Ads();
            break;
        case adLocation::Loading:
        case adLocation::Restart:
            startCoroutine(WaitLoadingAds());
            break;
        case adLocation::Pause:
            PauseAds();
            break;
        case adLocation::Resume:
            ResumeAds();
            break;
        case adLocation::GamePlay:
            GamePlayAds();
            break;
        case adLocation::LevelComplete:
            LevelCompleteAds();
            break;
        case adLocation::LevelFail:
            LevelFailAds();
            break;
        default:
            break;  // Store, RewardedVideo and any other value: nothing
    }
}

void AdsManager::LoadingAds() { startCoroutine(WaitLoadingAds()); }

void AdsManager::bannerAndInterstitial() {
    MobAdsNetwork* net = MobAdsNetwork::instance.get();
    if (!net) return;
    net->showBanner();
    net->ShowInterstitial();
}

void AdsManager::MainMenuAds() { bannerAndInterstitial(); }
void AdsManager::Mode_Ls_Ads() { bannerAndInterstitial(); }

void AdsManager::PauseAds() {
    // For the calls Pause, Pause, Resume, Pause, the first and the last show ads and the second
    // returns here.
    if (IsOnce) return;
    bannerAndInterstitial();
    IsOnce = true;
}

void AdsManager::ResumeAds() {
    IsOnce = false;
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
}

void AdsManager::GamePlayAds() {
    IsOnce = false;
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
}

void AdsManager::LevelCompleteAds() { bannerAndInterstitial(); }
void AdsManager::LevelFailAds() { bannerAndInterstitial(); }

Routine AdsManager::WaitLoadingAds() {
    IsOnce = false;
    bannerAndInterstitial();
    co_await WaitForSeconds{0.2f};
}

// The rewarded offer.

void AdsManager::ShowRewardedAd() {
    if (MobAdsNetwork* net = MobAdsNetwork::instance.get()) {
        // The wrapper keeps both actions past this call, so they hold a Ref and test it in case
        // the manager has gone by then.
        Ref<AdsManager> self(this);
        net->ShowRewardedAd(
            [self] {
                if (self) self->RewardSuccessfull();
            },
            [self] {
                if (self) self->RewardFailed();
            });
    }
    // Opens the payout gate only during a level. An earned reward arrives on a later frame, so the
    // gate is already open when RewardSuccessfull tests it.
    if (gameManager::instance) OnFailReward = true;
}

void AdsManager::RewardedVideo() {
    // The actions given to ShowRewardedAd stay with the wrapper, so closing the popup here does
    // not lose the video's outcome.
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowRewardedVideo();
    if (UnlockLevelPopup) UnlockLevelPopup->setActive(false);
}

void AdsManager::RewardedVideoCancel() {
    if (UnlockLevelPopup) UnlockLevelPopup->setActive(false);
}

// The quick way back onto the slide after a fall: one tap from the offer to the level's start.
void AdsManager::RewardedVideoRetry() {
    RewardedVideoCancel();
    if (gameManager* level = gameManager::instance.get()) level->Retry();
}

void AdsManager::RewardSuccessfull() {
    // Pays out only after an offer made during a level, and only while a level exists to receive
    // it.
    if (!OnFailReward || !gameManager::instance) return;
    if (YourRewardIsHere) YourRewardIsHere->setActive(true);
    if (gameManager* level = gameManager::instance.get()) level->OnFailAndRewardComplete();
}

void AdsManager::RewardFailed() {}

void AdsManager::Claim() {
    gameManager* level = gameManager::instance.get();
    if (!level) return;
    level->Next();
    // Set after Next, so the scale ends at 1 whatever Next leaves behind.
    Time::setTimeScale(1);
    if (YourRewardIsHere) YourRewardIsHere->setActive(false);
}

}  // namespace flume
