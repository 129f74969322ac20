#pragma once
// How the in-process test network answers: tests and scenarios set these to script exactly what
// the game gets. Reachability is the device's (Application::internetReachability()).
#include <string>

#include "platform/ads/AdFormat.h"
#include "platform/ads/Reward.h"

namespace flume {

// Whether a load request of one format gets an ad.
struct AdFill {
    enum class Mode { Always, Never, Rate };
    Mode mode = Mode::Always;
    float rate = 1;  // for Rate: the chance of a fill, drawn from the network's seeded generator

    static AdFill always() { return {Mode::Always, 1}; }
    static AdFill never() { return {Mode::Never, 0}; }
    static AdFill withRate(float r) { return {Mode::Rate, r}; }
};

struct AdNetworkSettings {
    AdFill bannerFill, interstitialFill, rewardedFill;

    // A network reply (initialisation complete, loaded, failed to load) comes this many frames
    // after the call at the earliest, and never before the next frame, whatever the value...
    int latencyFrames = 1;
    // ...and not before this many real seconds have passed. Screen events (opened, closed, reward,
    // failed to show) always come on the next frame.
    float latencySeconds = 0;
    // About how long a real network takes to answer a request; the window's default.
    static constexpr float kWindowLatencySeconds = 1.0f;

    // A frequency cap: an interstitial request made less than this many real seconds after an
    // interstitial opened is answered no sooner than that (the game has nothing to show until
    // then, and asks once, not again and again); 0 caps nothing.
    float interstitialCapSeconds = 0;

    std::string noFillMessage = "No fill";
    std::string offlineMessage = "Network error";

    // Every show of a full-screen ad fails: a rewarded ad reports it with this message; an
    // interstitial, which has no such event, stays loaded and nothing opens.
    bool failToShow = false;
    std::string failToShowMessage = "Ad failed to show";

    // A banner is seen as soon as it has loaded, until hidden; off, only after show().
    bool bannerVisibleOnLoad = true;

    Reward reward;

    AdFill& fill(AdFormat f) {
        return f == AdFormat::Banner         ? bannerFill
               : f == AdFormat::Interstitial ? interstitialFill
                                             : rewardedFill;
    }
    const AdFill& fill(AdFormat f) const { return const_cast<AdNetworkSettings*>(this)->fill(f); }
};

}  // namespace flume
