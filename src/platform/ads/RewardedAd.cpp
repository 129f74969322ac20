/*
 * Runs a rewarded ad through the shared ad base and turns its signals into this class's own
 * events, among them the reward and a failed show.
 */
#include "platform/ads/RewardedAd.h"

namespace flume {

RewardedAd::RewardedAd(std::string unitId) : AdObject(AdFormat::Rewarded, std::move(unitId)) {}

void RewardedAd::loadAd(const AdRequest& request) { requestLoad(request); }

// Even in the Loaded state this reads false while connected() does.
bool RewardedAd::isLoaded() const { return state() == State::Loaded && connected(); }

void RewardedAd::show() { requestShow(); }

void RewardedAd::dispatch(Signal signal, const std::string& message, const Reward& reward) {
    switch (signal) {
        case Signal::Loaded:
            onAdLoaded();
            break;
        case Signal::FailedToLoad:
            onAdFailedToLoad(message);
            break;
        case Signal::Opened:
            onAdOpening();
            break;
        case Signal::FailedToShow:
            onAdFailedToShow(message);
            break;
        case Signal::EarnedReward:
            onUserEarnedReward(reward);
            break;
        case Signal::Closed:
            onAdClosed();
            break;
        // Other signals, such as leaving the application, have no event here and are dropped.
        default:
            break;
    }
}

}  // namespace flume
