#pragma once
// The SDK's entry points that are not ad objects. They go to the running engine's AdNetwork.
#include <functional>

#include "platform/ads/InitializationStatus.h"

namespace flume {

class AdNetwork;

class AdsSdk {
public:
    // Starts the SDK. The handler runs once per call when initialisation is complete, on the main
    // thread, on a later frame.
    static void initialize(std::function<void(const InitializationStatus&)> onComplete);
    // Whether the app pauses while a full-screen ad covers it on iOS; recorded, no effect here.
    static void setiOSAppPauseOnBackground(bool pause);
    // The network of the running engine (created on first use).
    static AdNetwork& network();
};

}  // namespace flume
