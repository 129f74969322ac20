#pragma once
// A full-screen ad shown at a break in play. Load, wait for isLoaded(), show once; it covers the
// screen until the player closes it. Showing one that has not loaded, or while another full-screen
// ad is open, does nothing. destroy() releases it: no further events.
#include <string>

#include "platform/ads/ListenerAd.h"

namespace flume {

class AdRequest;

class InterstitialAd : public ListenerAd {
public:
    explicit InterstitialAd(std::string unitId);

    void loadAd(const AdRequest& request);
    bool isLoaded() const;
    void show();
    void destroy();
};

}  // namespace flume
