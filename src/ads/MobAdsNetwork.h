#pragma once
// The ad network wrapper: the one component that talks to the mobile ads SDK. It starts the SDK
// once the device is online (retrying every 5 real seconds while it is not), passes the stored
// consent answer on, builds every ad request, owns the banner, the interstitial rotation and the
// rewarded ad, and opens the game's store page for rating. Everything else reaches it through
// `instance`; it lives on an object that survives scene changes, one per run.
//
// The SDK delivers every event on the main thread on a later frame, so the handlers below may
// create and destroy ad objects freely, and a reload after a failure never recurses.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdRequest.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/Reward.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace flume {

class MobAdsNetwork : public Behaviour {
public:
    std::string BannerID = "ca-app-pub-3940256099942544/6300978111";
    std::string RewardedVideoId = "ca-app-pub-3940256099942544/5224354917";
    std::string PackageName = "";
    std::vector<std::string> InterstitialIds;  // in rotation order; at least one to show interstitials
    std::int32_t interstitialCounter = -1;

    // The SDK's ad objects; the wrapper creates, replaces and destroys them.
    static std::shared_ptr<BannerView> bannerView;
    static std::shared_ptr<InterstitialAd> interstitial;
    static std::shared_ptr<RewardedAd> rewardedAd;

    bool initialized = false;        // the SDK has reported initialisation complete
    bool initializedCalled = false;  // a start-up retry is waiting

    static Ref<MobAdsNetwork> instance;

    std::function<void()> successAction;  // the player earned a reward
    std::function<void()> failAction;     // no rewarded ad could be shown

    // Start-up and banner.
    void InitializeAds();  // safe to call any number of times
    AdRequest CreateAdRequest();
    void loadBanner();
    void showBanner();  // both do nothing until initialised
    void HideBanner();
    void RateUs();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

    Routine InitializeWithTimeDelay();

    // Interstitial rotation.
    void LoadInterstitial(int id);
    void LoadInterstitial();
    void ShowInterstitial();  // only a loaded one, once initialised; nothing is queued

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    // Rewarded ad.
    void CreateAndLoadRewardedAd();
    // Keeps the two actions (until the next call) and makes the offer: during a level the popup
    // of the ad placements, never the video itself; with no loaded ad, the fail action at once.
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void ShowRewardedVideo();
    void RemoveRewardedEvents();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleRewardedAdClosed();
    void OnSuccess(const Reward& reward);

protected:
    void awake() override;  // registers the first wrapper; a later copy removes itself
    void start() override;  // reports the package name

private:
    void HandleInitializationComplete();
    void RemoveInterstitialEvents();
    template <class... Args>
    std::function<void(Args...)> bind(void (MobAdsNetwork::*handler)(Args...));

    // Handler subscriptions on the ad they were made on, so that removing them touches that ad only.
    template <class Ad, std::size_t N>
    struct Subscriptions {
        std::weak_ptr<Ad> ad;
        std::array<std::uint64_t, N> ids{};
    };
    Subscriptions<InterstitialAd, 5> interstitialHandlers_;
    Subscriptions<RewardedAd, 6> rewardedHandlers_;
    bool reportedNoInterstitials_ = false;
    bool bannerHidden_ = false;  // the last place asked to hide the banner, before it existed or after
};

}  // namespace flume
