#pragma once
// A stand-alone rewarded-ad loader that does not use the wrapper: the first instance to start
// loads one rewarded ad a second later, for the whole run; any instance's button shows it while
// it is loaded; earning the reward only writes a line tagged by the screen.
//
// The ad and its handlers outlive the instance that loaded them: the handlers keep that
// instance's screen tag themselves and never touch the component, which may be gone with its scene.
#include <memory>
#include <string>

#include "ads/ActiveScene.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/Reward.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/Behaviour.h"

namespace flume {

class RewardedVideo : public Behaviour {
public:
    static std::string MobAdsRewardedVideoID;
    static std::shared_ptr<RewardedAd> rewardedAd;
    static bool FirstTimeFlag;  // set by the first instance's start
    ActiveScene activeScene = ActiveScene::MainMenu;

    void ShowRewardedAd();
    void CreateAndLoadRewardedAd();
    AdRequest CreateAdRequest();  // the keyword only: never the non-personalised marker

    static void HandleRewardedAdLoaded();
    static void HandleRewardedAdFailedToLoad(const std::string& message);
    static void HandleRewardedAdOpening();
    static void HandleRewardedAdFailedToShow(const std::string& message);
    static void HandleRewardedAdClosed();
    static void OnSuccess(ActiveScene scene, const Reward& reward);

protected:
    void start() override;

private:
    static std::string RewardedInterstitialFinal;
    static std::string adUnitId;
};

}  // namespace flume
