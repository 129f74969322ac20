/*
 * Compares the open ad's opening time with the last one seen, so an ad that replaces another
 * between two frames still cancels the held presses.
 */
#include "app/host/AdTouchGuard.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace flume {

void AdTouchGuard::beginFrame() {
    Engine& engine = Engine::current();
    auto ad = engine.service<AdNetwork>().openFullScreenAd();
    bool fresh = ad && (!open_ || ad->openedAt != openedAt_);
    open_ = ad.has_value();
    if (ad) openedAt_ = ad->openedAt;
    if (fresh) engine.service<UiSystem>().cancelPointers();
}

}  // namespace flume
