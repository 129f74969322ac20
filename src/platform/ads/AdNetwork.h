#pragma once
// The in-process ad network behind the SDK stand-in: an engine service that answers the SDK's
// calls the way a mobile ads network does, scripted by its settings.
//
// Delivery contract: every event (initialisation complete, loaded, failed, opened, closed, reward)
// is queued and delivered in beginFrame of a later frame, on the main thread, never inside the
// call that caused it. So a handler that reloads after a failure costs one request per frame and
// never recurses. Events of one ad keep their order.
//
// It records every request and every consent call, and tells whether the banner is seen and which
// full-screen ad is open; finishFullScreenAd() is how the player's close button, the scenario
// runner and tests end an open one.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdFormat.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdObject.h"
#include "platform/ads/InitializationStatus.h"
#include "platform/core/EngineService.h"

namespace flume {

class AdRequest;
class BannerView;

struct AdRequestRecord {
    AdFormat format;
    std::string unitId;
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
    std::uint64_t frame;
    bool filled;  // what the network will answer

    bool hasExtra(const std::string& key, const std::string& value) const {
        auto it = extras.find(key);
        return it != extras.end() && it->second == value;
    }
};

class AdNetwork : public EngineService {
public:
    using InitializationHandler = std::function<void(const InitializationStatus&)>;

    AdNetwork();

    AdNetworkSettings settings;
    // Reseeds the generator that decides fills at a rate; the same seed repeats the same fills.
    void seed(std::uint64_t s);
    // Sets one setting from text, for scenario scripts: "fill", "fill.banner", "fill.interstitial",
    // "fill.rewarded" (always | never | a chance in [0, 1]), "latency.frames", "latency.seconds", "cap.interstitial",
    // "message.nofill", "message.offline", "message.showfail", "showfail" and
    // "banner.visibleonload" (on | off), "seed". Returns what is wrong, or empty on success; a
    // bad value changes nothing.
    std::string applySetting(std::string_view key, std::string_view value);

    // What the game has asked (kept for the last `requestHistory` requests; the count is total).
    const std::deque<AdRequestRecord>& requests() const { return requests_; }
    std::vector<AdRequestRecord> requests(AdFormat f) const;
    std::size_t requestCount() const { return requestCount_; }
    std::size_t requestCount(AdFormat f) const { return requestCounts_[static_cast<int>(f)]; }
    std::size_t requestHistory = 4096;
    // The last request of each format, kept whatever the history holds; nothing before the first.
    const std::optional<AdRequestRecord>& lastRequest(AdFormat f) const { return last_[static_cast<int>(f)]; }
    const std::vector<bool>& consentCalls() const { return consentCalls_; }
    // The consent flag last forwarded to the mediation adapter; nothing before the first call.
    std::optional<bool> lastConsentMeta() const {
        return consentCalls_.empty() ? std::nullopt : std::optional<bool>(consentCalls_.back());
    }
    int initializeCalls() const { return initializeCalls_; }
    bool initialized() const { return initialized_; }
    std::optional<bool> appPauseOnBackground() const { return appPause_; }

    // What the player sees.
    bool bannerShowing() const;
    std::string bannerUnitId() const;  // of the banner seen, empty when none
    struct OpenAd {
        AdFormat format;
        std::string unitId;
        double openedAt;  // real seconds since start
    };
    std::optional<OpenAd> openFullScreenAd() const;

    // Ends the open full-screen ad. A rewarded ad watched to the end pays its reward, then closes;
    // closed early it only closes; failing to show it reports the failure and pays nothing. An
    // interstitial closes in all three cases. Returns false when none is open.
    enum class Finish { Watched, ClosedEarly, FailedToShow };
    bool finishFullScreenAd(Finish how);
    // The player taps the banner seen (opened, left application, closed) or the open interstitial
    // (left application). Return false when there is nothing to tap.
    bool clickBanner();
    bool clickFullScreenAd();

    std::size_t pendingEvents() const { return queue_.size(); }
    std::uint64_t serial() const { return serial_; }

    // Calls from the SDK's facade and objects.
    void initialize(InitializationHandler onComplete);
    void setAppPauseOnBackground(bool pause) { appPause_ = pause; }
    void setMediationConsent(bool consent) { consentCalls_.push_back(consent); }
    void load(AdObject& ad, const AdRequest& request);
    void show(AdObject& ad);
    void destroyed(AdObject& ad);

    void beginFrame() override;

private:
    using Signal = AdObject::Signal;
    struct Pending {
        std::uint64_t dueFrame;
        double dueTime;
        std::uint64_t adId;  // 0: an initialisation
        std::weak_ptr<AdObject> ad;
        Signal signal;
        std::string message;
        InitializationHandler onInit;
    };

    void queue(AdObject& ad, Signal s, std::string message, bool networkReply);
    void deliver(Pending& p);
    bool decideFill(AdFormat f);
    // When the frequency cap lets a fill of that format be answered; nothing when it is not capped.
    std::optional<double> capEnds(AdFormat f) const;
    double draw01();
    void track(AdObject& ad);
    BannerView* seenBanner() const;

    std::deque<Pending> queue_;
    std::deque<AdRequestRecord> requests_;
    std::size_t requestCount_ = 0;
    std::size_t requestCounts_[3] = {0, 0, 0};
    std::optional<AdRequestRecord> last_[3];
    std::vector<bool> consentCalls_;
    std::vector<std::weak_ptr<AdObject>> ads_;
    std::weak_ptr<AdObject> open_;
    double openedAt_ = 0;
    std::optional<double> interstitialOpenedAt_;  // the last interstitial's, for the frequency cap
    int initializeCalls_ = 0;
    bool initialized_ = false;
    std::optional<bool> appPause_;
    std::uint64_t rng_ = 0;
    std::uint64_t serial_;
};

}  // namespace flume
