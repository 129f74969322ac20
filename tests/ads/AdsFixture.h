#pragma once
// An engine with the ad SDK's test network, a fresh in-memory preference store, and the ad
// components' shared statics cleared (they outlive each test's engine, as they outlive scenes).
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/MobAdsNetwork.h"
#include "ads/RewardedVideo.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdsSdk.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/prefs/PrefStore.h"
#include "playflow/gameManager.h"
#include "support/EngineFixture.h"

namespace flume::test {

class AdsFixture : public EngineFixture {
protected:
    AdsFixture() {
        clearStatics();
        previousPrefs_ = PlayerPrefs::use(&prefs);
    }
    ~AdsFixture() override { PlayerPrefs::use(previousPrefs_); }

    // The next launch of the game: a new engine and fresh statics, the same preference store.
    void relaunch() {
        engine.reset();
        clearStatics();
        engine = std::make_unique<Engine>();
    }

    AdNetwork& net() { return AdsSdk::network(); }

    MobAdsNetwork* makeWrapper(std::vector<std::string> ids = {"inter-0", "inter-1", "inter-2"}) {
        auto* w = make("MobAdsNetwork")->addComponent<MobAdsNetwork>();
        w->PackageName = "com.flume.test";
        w->InterstitialIds = std::move(ids);
        return w;
    }
    // A wrapper whose SDK has initialised and whose three first ads have loaded.
    MobAdsNetwork* startedWrapper(std::vector<std::string> ids = {"inter-0", "inter-1", "inter-2"}) {
        auto* w = makeWrapper(std::move(ids));
        w->InitializeAds();
        tick(2);
        return w;
    }
    AdsManager* makeManager() { return make("AdsManager")->addComponent<AdsManager>(); }

    // The interstitial unit identifiers requested so far, in order.
    std::vector<std::string> interstitialUnits() {
        std::vector<std::string> out;
        for (auto& r : net().requests(AdFormat::Interstitial)) out.push_back(r.unitId);
        return out;
    }

    PrefStore prefs;

private:
    static void clearStatics() {
        MobAdsNetwork::instance = nullptr;
        MobAdsNetwork::bannerView.reset();
        MobAdsNetwork::interstitial.reset();
        MobAdsNetwork::rewardedAd.reset();
        AdsManager::instance = nullptr;
        RewardedVideo::FirstTimeFlag = false;
        RewardedVideo::rewardedAd.reset();
        gameManager::instance = nullptr;
    }
    PrefStore* previousPrefs_ = nullptr;
};

}  // namespace flume::test
