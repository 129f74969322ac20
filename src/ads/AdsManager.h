#pragma once
// The one entry point through which the game asks for advertising: each place names itself with
// an adLocation and calls showAd, and the manager decides whether that place gets the banner,
// the banner hidden, an interstitial or nothing. It also carries the rewarded offer of a failed
// level: its two popups and their buttons' handlers. It holds no ad objects; everything goes
// through the wrapper MobAdsNetwork. One manager per run, on an object that survives scene changes.
#include "ads/adLocation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace flume {

class AdsManager : public Behaviour {
public:
    static Ref<AdsManager> instance;
    bool OnFailReward = false;         // gate of the rewarded offer's payout; never cleared
    Ref<GameObject> UnlockLevelPopup;  // offers the video after a failed level
    Ref<GameObject> YourRewardIsHere;  // announces the reward paid out
    bool IsOnce = false;               // the pause place has shown its ads, until play goes on

    void showAd(adLocation Location);
    void LoadingAds();  // the ads of the place Loading

    // The rewarded offer of a failed level.
    void ShowRewardedAd();
    void RewardedVideo();        // the offer popup's watch button
    void RewardedVideoCancel();  // its cancel button
    void RewardedVideoRetry();   // its retry button: the offer turned down, the level played again
    void Claim();                // the reward popup's button
    void RewardSuccessfull();
    void RewardFailed();

    // The places' handlers (see showAd).
    void MainMenuAds();
    void Mode_Ls_Ads();
    void PauseAds();
    void ResumeAds();
    void GamePlayAds();
    void LevelCompleteAds();
    void LevelFailAds();
    // Clears the pause latch and shows banner and interstitial at once; the 0.2-second wait
    // that follows only ends the routine.
    Routine WaitLoadingAds();

protected:
    void awake() override;
    void start() override;  // starts the ad SDK, whatever the consent answer

private:
    void bannerAndInterstitial();
};

}  // namespace flume
