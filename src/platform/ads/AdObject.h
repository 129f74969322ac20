#pragma once
// Base of the SDK's ad objects (banner, interstitial, rewarded ad). Make them with
// std::make_shared: the network keeps only weak links to them and holds one strongly while it
// delivers an event, so a handler may drop or destroy the very ad whose event it handles.
//
// An ad belongs to the network of the engine that was running when it was made. Once that engine
// has gone (a static field outliving a test's engine, say) the ad is inert: it loads nothing,
// shows nothing, reports not loaded and gets no events.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdFormat.h"
#include "platform/ads/Reward.h"

namespace flume {

class AdNetwork;
class AdRequest;

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    enum class State {
        Created,  // never loaded
        Loading,  // a request is with the network
        Loaded,   // ready to show (a banner: ready to be seen)
        FailedToLoad,
        Showing,  // a full-screen ad covering the screen
        Used,     // a full-screen ad that has been shown (or failed to); it never shows again
        Destroyed,
    };

    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    State state() const { return state_; }
    std::uint64_t id() const { return id_; }
    // False once the engine it was made in has gone.
    bool connected() const { return network() != nullptr; }

protected:
    AdObject(AdFormat format, std::string unitId);

    // What the network delivers, on the main thread and never inside the call that caused it.
    enum class Signal { Loaded, FailedToLoad, Opened, FailedToShow, EarnedReward, Closed, LeftApplication };
    virtual void dispatch(Signal signal, const std::string& message, const Reward& reward) = 0;

    AdNetwork* network() const;
    void requestLoad(const AdRequest& request);
    void requestShow();
    void markDestroyed();

private:
    AdFormat format_;
    std::string unitId_;
    State state_ = State::Created;
    std::uint64_t id_;
    std::uint64_t networkSerial_ = 0;  // 0: made with no engine running
    friend class AdNetwork;
};

}  // namespace flume
