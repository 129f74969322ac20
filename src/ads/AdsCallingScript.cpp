/*
 * Passes each button press straight to the shared ad wrapper, doing nothing when no wrapper is
 * registered, and tallies how rewarded requests end. The wrapper answers through two callbacks,
 * each of which raises a count and rewrites its label.
 */
#include "ads/AdsCallingScript.h"

#include <string>

#include "ads/MobAdsNetwork.h"

namespace flume {

void AdsCallingScript::InitializeAds() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
    if (successCount) successCount->setText("0");
    if (failCOunt) failCOunt->setText("0");
}

void AdsCallingScript::ShowIntersitial() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->showBanner();
}

void AdsCallingScript::HideBanner() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
    MobAdsNetwork* net = MobAdsNetwork::instance.get();
    if (!net) return;
    // The wrapper keeps both callbacks until the next request, so they hold a Ref and test it, in
    // case this panel has gone by then.
    Ref<AdsCallingScript> self(this);
    net->ShowRewardedAd(
        [self] {
            if (self) self->RewardSuccessfull();
        },
        [self] {
            if (self) self->RewardFailed();
        });
}

void AdsCallingScript::RewardSuccessfull() {
    success += 1;
    if (successCount) successCount->setText(std::to_string(success));
}

void AdsCallingScript::RewardFailed() {
    fails += 1;
    if (failCOunt) failCOunt->setText(std::to_string(fails));
}

}  // namespace flume
