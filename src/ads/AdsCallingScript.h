#pragma once
// An ad test panel: its buttons drive the ad wrapper directly, and two labels count the rewarded
// successes and failures handed back by the wrapper.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace flume {

class AdsCallingScript : public Behaviour {
public:
    std::int32_t success = 0;
    std::int32_t fails = 0;
    Ref<Text> successCount;
    Ref<Text> failCOunt;

    void InitializeAds();  // also sets both labels to "0"; the counts stay
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();
};

}  // namespace flume
