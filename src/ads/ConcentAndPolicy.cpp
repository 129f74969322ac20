/*
 * Stores the player's consent answer and then starts the ad SDK, while the privacy panel opens and
 * closes without storing anything.
 */
#include "ads/ConcentAndPolicy.h"

#include "ads/MobAdsNetwork.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"

namespace flume {

namespace {
void initializeAds() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
}
void setShown(const Ref<GameObject>& panel, bool on) {
    if (panel) panel->setActive(on);
}
}  // namespace

void ConcentAndPolicy::start() {
    // Tests that the key exists, not its value: a stored 0 is an answer too, so a player who
    // declined is not asked again.
    if (PlayerPrefs::hasKey(PrefKeys::ConsentSet)) {
        initializeAds();
        setShown(consentPanel, false);
    } else {
        setShown(consentPanel, true);
    }
}

void ConcentAndPolicy::Accept() {
    PlayerPrefs::setInt(PrefKeys::ConsentSet, 1);
    setShown(consentPanel, false);
    initializeAds();
}

void ConcentAndPolicy::Decline() {
    PlayerPrefs::setInt(PrefKeys::ConsentSet, 0);
    setShown(consentPanel, false);
    initializeAds();
}

void ConcentAndPolicy::ShowPrivacy() { setShown(privacyPanel, true); }
void ConcentAndPolicy::PrivacyOkay() { setShown(privacyPanel, false); }

}  // namespace flume
