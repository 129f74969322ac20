/*
 * Drives the mobile ads SDK through its start-up and then keeps one banner, one interstitial and
 * one rewarded ad in stock. InitializeAds waits for a connection, and the completion handler loads
 * all three ads and only then sets the flag that the banner and interstitial calls test. The two
 * full-screen kinds are used once: when one closes or fails, its handler drops the old
 * subscriptions and loads a successor. The rewarded ad is offered first and shown by a separate
 * call, with the caller's two actions stored in between.
 */
#include "ads/MobAdsNetwork.h"

#include "ads/AdsManager.h"
#include "platform/ads/AdPosition.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/MediationAdapter.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "playflow/gameManager.h"

namespace flume {

std::shared_ptr<BannerView> MobAdsNetwork::bannerView;
std::shared_ptr<InterstitialAd> MobAdsNetwork::interstitial;
std::shared_ptr<RewardedAd> MobAdsNetwork::rewardedAd;
Ref<MobAdsNetwork> MobAdsNetwork::instance;

namespace {
// Runs a caller's action from a copy: the action may hand over a new pair while it runs.
void run(const std::function<void()>& action) {
    // Calling an empty std::function throws, and no offer may have been made yet.
    if (!action) return;
    // Assigning to a std::function from inside its own call would destroy the closure that is
    // still running.
    auto copy = action;
    copy();
}
}  // namespace

template <class... Args>
std::function<void(Args...)> MobAdsNetwork::bind(void (MobAdsNetwork::*handler)(Args...)) {
    // The SDK may outlive this component; a handler of a wrapper that has gone does nothing.
    return [self = Ref<MobAdsNetwork>(this), handler](Args... args) {
        if (MobAdsNetwork* s = self.get()) (s->*handler)(args...);
    };
}

void MobAdsNetwork::awake() {
    if (!instance) {
        gameObject()->dontDestroyOnLoad();
        instance = this;
        return;
    }
    // A copy brought by a later scene: gone before anything else of it runs. (Marked now and
    // removed at the end of the frame: freeing an object from inside its own awake is unsafe.)
    Object::destroy(gameObject());
}

void MobAdsNetwork::start() {
    if (initialized) return;
    if (PackageName.empty())
        Log::error("Enter a valid package name in inspector view!");
    else
        Log::info("Package Name IS :" + PackageName);
}

void MobAdsNetwork::InitializeAds() {
    if (initialized) return;
    if (Application::internetReachability() != NetworkReachability::NotReachable) {
        // With no stored answer the mediation adapter is told nothing, rather than being told
        // "no". The value goes out before the SDK is initialised.
        if (PlayerPrefs::hasKey(PrefKeys::ConsentSet))
            MediationAdapter::setConsentMetaData(PlayerPrefs::getInt(PrefKeys::ConsentSet) == 1);
        AdsSdk::initialize([self = Ref<MobAdsNetwork>(this)](const InitializationStatus&) {
            if (MobAdsNetwork* s = self.get()) s->HandleInitializationComplete();
        });
        AdsSdk::setiOSAppPauseOnBackground(true);
        return;
    }
    // Offline: the routine waits and calls this method again, so the two repeat until the device
    // is online.
    if (!initialized) startCoroutine(InitializeWithTimeDelay());
}

void MobAdsNetwork::HandleInitializationComplete() {
    // Loads the first identifier without moving the counter, which is set to 0 below; the next
    // load therefore takes index 1.
    LoadInterstitial(0);
    loadBanner();
    CreateAndLoadRewardedAd();
    interstitialCounter = 0;
    // Set last, so that showing and hiding act on ads only once they have been created.
    initialized = true;
}

Routine MobAdsNetwork::InitializeWithTimeDelay() {
    // A retry is already waiting, so a second caller's routine ends without starting another chain
    // of retries.
    if (initializedCalled) {
        co_await WaitForSecondsRealtime{0};
        co_return;
    }
    initializedCalled = true;
    co_await WaitForSecondsRealtime{5};
    // Cleared before the call below: if the device is still offline, InitializeAds starts a new
    // routine, which would end at once with the flag still set.
    initializedCalled = false;
    InitializeAds();
}

AdRequest MobAdsNetwork::CreateAdRequest() {
    // Read afresh every time: a changed answer applies to the next load.
    int consent = PlayerPrefs::getInt(PrefKeys::ConsentSet);
    AdRequest::Builder builder;
    builder.addKeyword("game");
    // Only a stored 1 counts as agreement; any other value asks for non-personalised ads.
    if (consent != 1) builder.addExtra("npa", "1");
    return builder.build();
}

void MobAdsNetwork::loadBanner() {
    // The old view is destroyed explicitly before its pointer is replaced, so two banners are
    // never kept on screen.
    if (bannerView) bannerView->destroy();
    bannerView = std::make_shared<BannerView>(BannerID, AdSize::SmartBanner, AdPosition::Top);
    bannerView->onAdLoaded.add(bind(&MobAdsNetwork::HandleAdLoaded));
    bannerView->onAdFailedToLoad.add(bind(&MobAdsNetwork::HandleAdFailedToLoad));
    bannerView->onAdOpened.add(bind(&MobAdsNetwork::HandleAdOpened));
    bannerView->onAdClosed.add(bind(&MobAdsNetwork::HandleAdClosed));
    bannerView->onAdLeavingApplication.add(bind(&MobAdsNetwork::HandleAdLeftApplication));
    // A place that hid the banner before it existed (a level entered before the ads started up)
    // keeps it hidden: else it would show itself on loading, over the level's controls.
    if (bannerHidden_) bannerView->hide();
    bannerView->loadAd(CreateAdRequest());
}

void MobAdsNetwork::showBanner() {
    // Recorded even before initialisation, when nothing can be shown yet: loadBanner reads the
    // flag to decide how the new banner starts.
    bannerHidden_ = false;
    if (initialized && bannerView) bannerView->show();
}

void MobAdsNetwork::HideBanner() {
    bannerHidden_ = true;
    if (initialized && bannerView) bannerView->hide();
}

void MobAdsNetwork::RateUs() { Application::openURL("market://details?id=" + PackageName); }

void MobAdsNetwork::HandleAdLoaded() { Log::info("HandleAdLoaded event received"); }
void MobAdsNetwork::HandleAdFailedToLoad(const std::string& message) {
    Log::info("HandleFailedToReceiveAd event received with message: " + message);
}
void MobAdsNetwork::HandleAdOpened() { Log::info("HandleAdOpened event received"); }
void MobAdsNetwork::HandleAdClosed() { Log::info("HandleAdClosed event received"); }
void MobAdsNetwork::HandleAdLeftApplication() { Log::info("HandleAdLeftApplication event received"); }

// Interstitial rotation.

void MobAdsNetwork::LoadInterstitial(int id) {
    if (InterstitialIds.empty()) {
        // The rotation would look for an identifier forever; load none and say so once.
        if (!reportedNoInterstitials_)
            Log::error("No interstitial ad unit identifiers are set: no interstitial will be loaded");
        reportedNoInterstitials_ = true;
        return;
    }
    // An index outside the list falls back to the rotation. The list is not empty here, so the
    // rotation yields a valid index and the two overloads do not call each other endlessly.
    if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial();
        return;
    }
    if (interstitial) interstitial->destroy();
    interstitial = std::make_shared<InterstitialAd>(InterstitialIds[id]);
    interstitialHandlers_.ad = interstitial;
    // The order of these ids is a contract with RemoveInterstitialEvents, which removes them by
    // position; change both together.
    interstitialHandlers_.ids = {
        interstitial->onAdLoaded.add(bind(&MobAdsNetwork::HandleInterstitialLoaded)),
        interstitial->onAdFailedToLoad.add(bind(&MobAdsNetwork::HandleInterstitialFailedToLoad)),
        interstitial->onAdOpened.add(bind(&MobAdsNetwork::HandleInterstitialOpened)),
        interstitial->onAdClosed.add(bind(&MobAdsNetwork::HandleInterstitialClosed)),
        interstitial->onAdLeavingApplication.add(bind(&MobAdsNetwork::HandleInterstitialLeftApplication)),
    };
    interstitial->loadAd(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
    interstitialCounter += 1;
    // Wraps to the start: with three identifiers the counter goes 0, 1, 2, 0, and with one it
    // stays at 0.
    if (interstitialCounter >= static_cast<int>(InterstitialIds.size())) interstitialCounter = 0;
    LoadInterstitial(interstitialCounter);
}

void MobAdsNetwork::ShowInterstitial() {
    if (initialized && interstitial && interstitial->isLoaded()) interstitial->show();
}

void MobAdsNetwork::RemoveInterstitialEvents() {
    auto ad = interstitialHandlers_.ad.lock();
    // Does nothing once the ad has gone, been replaced or had its handlers removed, so a second
    // call is harmless.
    if (!ad || ad != interstitial) return;
    const auto& ids = interstitialHandlers_.ids;
    ad->onAdLoaded.remove(ids[0]);
    ad->onAdFailedToLoad.remove(ids[1]);
    ad->onAdOpened.remove(ids[2]);
    ad->onAdClosed.remove(ids[3]);
    ad->onAdLeavingApplication.remove(ids[4]);
    interstitialHandlers_.ad.reset();
}

void MobAdsNetwork::HandleInterstitialLoaded() { Log::info("HandleInterstitialLoaded event received"); }

void MobAdsNetwork::HandleInterstitialFailedToLoad(const std::string& message) {
    Log::info("HandleInterstitialFailedToLoad event received with message: " + message);
    // Must come before the load, which replaces both the current ad and the stored ids.
    RemoveInterstitialEvents();
    LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialOpened() { Log::info("HandleInterstitialOpened event received"); }

void MobAdsNetwork::HandleInterstitialClosed() {
    Log::info("HandleInterstitialClosed event received");
    RemoveInterstitialEvents();
    LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialLeftApplication() {
    Log::info("HandleInterstitialLeftApplication event received");
}

// Rewarded ad.

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    // The previous ad is let go, not destroyed; its handlers were removed by the caller.
    rewardedAd = std::make_shared<RewardedAd>(RewardedVideoId);
    rewardedHandlers_.ad = rewardedAd;
    // RemoveRewardedEvents removes these by position, so the order here and there must match.
    rewardedHandlers_.ids = {
        rewardedAd->onAdLoaded.add(bind(&MobAdsNetwork::HandleRewardedAdLoaded)),
        rewardedAd->onAdFailedToLoad.add(bind(&MobAdsNetwork::HandleRewardedAdFailedToLoad)),
        rewardedAd->onAdOpening.add(bind(&MobAdsNetwork::HandleRewardedAdOpening)),
        rewardedAd->onAdFailedToShow.add(bind(&MobAdsNetwork::HandleRewardedAdFailedToShow)),
        rewardedAd->onUserEarnedReward.add(bind(&MobAdsNetwork::OnSuccess)),
        rewardedAd->onAdClosed.add(bind(&MobAdsNetwork::HandleRewardedAdClosed)),
    };
    rewardedAd->loadAd(CreateAdRequest());
}

void MobAdsNetwork::RemoveRewardedEvents() {
    auto ad = rewardedHandlers_.ad.lock();
    // The ids belong to the ad they were issued by, so they are used only while that ad is still
    // the current one.
    if (!ad || ad != rewardedAd) return;
    const auto& ids = rewardedHandlers_.ids;
    ad->onAdLoaded.remove(ids[0]);
    ad->onAdFailedToLoad.remove(ids[1]);
    ad->onAdOpening.remove(ids[2]);
    ad->onAdFailedToShow.remove(ids[3]);
    ad->onUserEarnedReward.remove(ids[4]);
    ad->onAdClosed.remove(ids[5]);
    rewardedHandlers_.ad.reset();
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    // Both actions are stored before the check, because the fail action may run below and the
    // success action is needed once the video has been watched.
    successAction = std::move(Success);
    failAction = std::move(Fail);
    // A loaded ad only opens the popup, and only during a level; the video waits for
    // ShowRewardedVideo.
    if (rewardedAd && rewardedAd->isLoaded()) {
        if (gameManager::instance) {
            AdsManager* ads = AdsManager::instance.get();
            if (ads && ads->UnlockLevelPopup) ads->UnlockLevelPopup->setActive(true);
        }
        return;
    }
    run(failAction);
    Log::info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::ShowRewardedVideo() {
    Log::info("Showing Reward before");
    if (rewardedAd) rewardedAd->show();
    Log::info("Showing Reward After");
}

void MobAdsNetwork::HandleRewardedAdLoaded() { Log::info("RewardedAdLoaded event received"); }

void MobAdsNetwork::HandleRewardedAdFailedToLoad(const std::string& message) {
    // Unsubscribing comes first, since CreateAndLoadRewardedAd overwrites the ids needed to do it.
    RemoveRewardedEvents();
    CreateAndLoadRewardedAd();
    Log::info("RewardedAdFailedToLoad event received with message: " + message);
}

void MobAdsNetwork::HandleRewardedAdOpening() { Log::info("RewardedAdOpening event received"); }

void MobAdsNetwork::HandleRewardedAdFailedToShow(const std::string& message) {
    RemoveRewardedEvents();
    // Runs before the reload, while the failed ad is still the current one. The stored action is
    // kept, not cleared.
    run(failAction);
    CreateAndLoadRewardedAd();
    Log::info("RewardedAdFailedToShow event received with message: " + message);
}

// Closing runs neither action: a video closed early pays nothing and reports no failure, and a
// reward comes only through OnSuccess.
void MobAdsNetwork::HandleRewardedAdClosed() {
    RemoveRewardedEvents();
    CreateAndLoadRewardedAd();
    Log::info("RewardedAdClosed event received");
}

// The reward's type and amount are ignored; the caller's action decides what is paid.
void MobAdsNetwork::OnSuccess(const Reward&) { run(successAction); }

}  // namespace flume
