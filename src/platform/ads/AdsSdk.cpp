/*
 * Forwards calls to the AdNetwork, looked up afresh each time, so no pointer to an earlier
 * engine's network is kept here.
 */
#include "platform/ads/AdsSdk.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"

namespace flume {

AdNetwork& AdsSdk::network() { return Engine::current().service<AdNetwork>(); }

void AdsSdk::initialize(std::function<void(const InitializationStatus&)> onComplete) {
    network().initialize(std::move(onComplete));
}

void AdsSdk::setiOSAppPauseOnBackground(bool pause) { network().setAppPauseOnBackground(pause); }

}  // namespace flume
