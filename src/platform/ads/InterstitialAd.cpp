#include "platform/ads/InterstitialAd.h"

namespace flume {

InterstitialAd::InterstitialAd(std::string unitId) : AdObject(AdFormat::Interstitial, std::move(unitId)) {}

void InterstitialAd::loadAd(const AdRequest& request) { requestLoad(request); }

bool InterstitialAd::isLoaded() const { return state() == State::Loaded && connected(); }

void InterstitialAd::show() { requestShow(); }

void InterstitialAd::destroy() { markDestroyed(); }

void InterstitialAd::dispatch(Signal signal, const std::string& message, const Reward&) {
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
            break;
    }
}

}  // namespace flume
