#pragma once
// A component that scenes may carry beside the ad components; it has no fields and does nothing.
#include "platform/core/Behaviour.h"

namespace flume {

class MobAdsMediation : public Behaviour {};

}  // namespace flume
