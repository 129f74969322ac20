#pragma once
// A full-screen video that pays a reward. Load, wait for isLoaded(), show once. When the player
// has watched enough, onUserEarnedReward comes before onAdClosed. Showing one that is not loaded
// (or while another full-screen ad is open, or when the network cannot play it) ends in
// onAdFailedToShow instead of opening.
#include <string>

#include "platform/ads/AdObject.h"
#include "platform/ads/Reward.h"
#include "platform/core/Event.h"

namespace flume {

class AdRequest;

class RewardedAd : public AdObject {
public:
    explicit RewardedAd(std::string unitId);

    void loadAd(const AdRequest& request);
    bool isLoaded() const;
    void show();

    Event<> onAdLoaded;
    Event<const std::string&> onAdFailedToLoad;
    Event<> onAdOpening;
    Event<const std::string&> onAdFailedToShow;
    Event<const Reward&> onUserEarnedReward;
    Event<> onAdClosed;

protected:
    void dispatch(Signal signal, const std::string& message, const Reward& reward) override;
};

}  // namespace flume
