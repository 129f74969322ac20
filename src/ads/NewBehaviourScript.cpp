/*
 * Stores the agreement first and then starts the ad SDK, because the wrapper reads the stored
 * answer while starting.
 */
#include "ads/NewBehaviourScript.h"

#include "ads/MobAdsNetwork.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"

namespace flume {

void NewBehaviourScript::start() {
    PlayerPrefs::setInt(PrefKeys::ConsentSet, 1);
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
}

}  // namespace flume
