#pragma once
// A banner strip: load it with a request, then show or hide it; destroy ends it for good (no
// further events, never visible again). A banner is seen while it is loaded and visible; it is
// visible from creation when the network's settings say banners show on load, else from show().
#include <string>

#include "platform/ads/AdPosition.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/ListenerAd.h"

namespace flume {

class AdRequest;

class BannerView : public ListenerAd {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool visible() const { return visible_; }

    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void destroy();

private:
    AdSize size_;
    AdPosition position_;
    bool visible_;
    friend class AdNetwork;
};

}  // namespace flume
