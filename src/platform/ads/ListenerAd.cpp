/*
 * Turns ad signals into the matching listener events, one mapping for both banner and
 * interstitial.
 */
#include "platform/ads/ListenerAd.h"

namespace flume {

// The reward is left unnamed because no event here carries it; only a failed load passes the
// message on.
void ListenerAd::dispatch(Signal signal, const std::string& message, const Reward&) {
    switch (signal) {
        case Signal::Loaded:
            onAdLoaded();
            break;
        case Signal::FailedToLoad:
            onAdFailedToLoad(message);
            break;
        case Signal::Opened:
            onAdOpened();
            break;
        case Signal::Closed:
            onAdClosed();
            break;
        case Signal::LeftApplication:
            onAdLeavingApplication();
            break;
        default:
            break;  // these ads neither fail to show nor pay a reward
    }
}

}  // namespace flume
