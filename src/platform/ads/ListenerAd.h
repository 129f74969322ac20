#pragma once
// Base of the ads that report through the five listener events: the banner and the interstitial.
// Each event fires on the main thread, never inside the call that caused it, and a handler may
// destroy the ad (see AdObject).
#include <string>

#include "platform/ads/AdObject.h"
#include "platform/core/Event.h"

namespace flume {

class ListenerAd : public AdObject {
public:
    Event<> onAdLoaded;
    Event<const std::string&> onAdFailedToLoad;  // the network's message
    Event<> onAdOpened;  // a banner: tapped, its overlay opens; an interstitial: it covers the screen
    Event<> onAdClosed;  // the overlay or the full-screen ad closed, back in the game
    Event<> onAdLeavingApplication;  // the tap leaves the game for the advertiser

protected:
    using AdObject::AdObject;
    void dispatch(Signal signal, const std::string& message, const Reward& reward) override;
};

}  // namespace flume
