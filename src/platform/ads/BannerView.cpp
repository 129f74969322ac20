/*
 * Keeps a banner's visible flag and passes loading on to the ad base; once the banner is
 * destroyed, show() can no longer set the flag.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdNetwork.h"

namespace flume {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : ListenerAd(AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {
    auto* n = network();
    // Without a network the banner starts visible.
    visible_ = n ? n->settings.bannerVisibleOnLoad : true;
}

void BannerView::loadAd(const AdRequest& request) { requestLoad(request); }

void BannerView::show() {
    if (state() != State::Destroyed) visible_ = true;
}

void BannerView::hide() { visible_ = false; }

void BannerView::destroy() {
    visible_ = false;
    markDestroyed();
}

}  // namespace flume
