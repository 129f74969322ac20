/*
 * Shows the consent question, stores the answer under two keys and lets the ad wrapper start. One
 * key holds the answer and the other marks the question as settled, so a refusal is not asked
 * again.
 */
#include "ads/Experience.h"

#include "ads/MobAdsNetwork.h"
#include "platform/core/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"

namespace flume {

void Experience::experience() {
    if (PlayerPrefs::getInt(PrefKeys::ConsentPanel) == 0 && panel) panel->setActive(true);
}

void Experience::I_Agree() {
    if (panel) panel->setActive(false);
    PlayerPrefs::setInt(PrefKeys::ConsentSet, 1);
    PlayerPrefs::setInt(PrefKeys::ConsentPanel, 1);
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
    answered();
}

void Experience::Not_Agree() {
    PlayerPrefs::setInt(PrefKeys::ConsentSet, 0);
    PlayerPrefs::setInt(PrefKeys::ConsentPanel, 1);
    // If the SDK is already initialised this returns at once, and the new answer takes effect
    // through the next request the wrapper builds.
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
    if (panel) panel->setActive(false);
    answered();
}

void Experience::LearnHow() { Application::openURL(privacyPolicyUrl); }

void Experience::ShowPrivacyChoices() {
    if (settingsPanel && settingsPanel->activeSelf()) {
        settingsPanel->setActive(false);
        backToSettings_ = true;
    }
    if (panel) panel->setActive(true);
}

void Experience::answered() {
    if (!backToSettings_) return;
    backToSettings_ = false;
    if (settingsPanel) settingsPanel->setActive(true);
}

}  // namespace flume
