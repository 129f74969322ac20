/*
 * Passes loading, showing and destruction on to the shared ad base.
 */
#include "platform/ads/InterstitialAd.h"

namespace flume {

InterstitialAd::InterstitialAd(std::string unitId) : ListenerAd(AdFormat::Interstitial, std::move(unitId)) {}

void InterstitialAd::loadAd(const AdRequest& request) { requestLoad(request); }

// Even in the Loaded state this reads false while connected() does.
bool InterstitialAd::isLoaded() const { return state() == State::Loaded && connected(); }

void InterstitialAd::show() { requestShow(); }

void InterstitialAd::destroy() { markDestroyed(); }

}  // namespace flume
