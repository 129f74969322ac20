/*
 * Decides how each ad load, show and tap turns out from the settings, the clock and a seeded
 * generator. The outcome is fixed during the call, which also updates the ad's state and puts the
 * resulting events on one shared queue; beginFrame later takes the due ones and deliver passes
 * them to the ad. A load has to be delivered as loaded before show accepts that ad. Ads are held
 * only by weak links, so one the game drops leaves the screen, and its queued events lapse.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <set>

#include "platform/ads/AdRequest.h"
#include "platform/ads/BannerView.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"

namespace flume {

namespace {

// Counting starts at 1 because an ad object uses serial 0 for "made with no engine running".
std::uint64_t nextSerial() {
    static std::uint64_t next = 0;  // tells one engine's network from the next one's
    return ++next;
}

// The state moves on by a fixed addition and only the result is mixed, so a seed of 0 works like
// any other. Unsigned wrap-around is part of the arithmetic.
std::uint64_t splitmix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool parseBool(std::string_view v, bool& out) {
    if (v == "on" || v == "true" || v == "1") return out = true, true;
    if (v == "off" || v == "false" || v == "0") return out = false, true;
    return false;
}

// Copies the view because strtof needs a terminated string. The whole text must be consumed, so
// "0.5x" fails. out is written even on failure, so callers parse into a local.
bool parseFloat(std::string_view v, float& out) {
    std::string s(v);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}

// from_chars reports overflow as an error and takes no leading space or plus sign, so "+5" and too
// large a number both fail.
template <class T>
bool parseInt(std::string_view v, T& out) {
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return r.ec == std::errc() && r.ptr == v.data() + v.size();
}

bool parseFill(std::string_view v, AdFill& out) {
    if (v == "always") return out = AdFill::always(), true;
    if (v == "never") return out = AdFill::never(), true;
    float r;
    // Written as a negated range test so that NaN, which strtof can parse, is refused too.
    if (!parseFloat(v, r) || !(r >= 0 && r <= 1)) return false;
    out = AdFill::withRate(r);
    return true;
}

}  // namespace

AdNetwork::AdNetwork() : serial_(nextSerial()) { seed(1); }

void AdNetwork::seed(std::uint64_t s) { rng_ = s; }

// Keeps the top 53 bits and divides by 2^53, giving a value from 0 up to but not including 1. So a
// rate of 0 never fills and a rate of 1 always does.
double AdNetwork::draw01() { return double(splitmix(rng_) >> 11) * (1.0 / 9007199254740992.0); }

// Only Rate mode takes a draw. The formats share one generator, so switching one of them to or
// from a rate shifts the draws the others get.
bool AdNetwork::decideFill(AdFormat f) {
    const AdFill& fill = settings.fill(f);
    switch (fill.mode) {
        case AdFill::Mode::Always:
            return true;
        case AdFill::Mode::Never:
            return false;
        case AdFill::Mode::Rate:
            return draw01() < fill.rate;
    }
    return false;
}

// With a cap of 30 and an interstitial opened at second 100, a call at 110 gives 130; from 130 on
// it gives nothing.
std::optional<double> AdNetwork::capEnds(AdFormat f) const {
    if (f != AdFormat::Interstitial || settings.interstitialCapSeconds <= 0 || !interstitialOpenedAt_) return std::nullopt;
    const double end = *interstitialOpenedAt_ + settings.interstitialCapSeconds;
    return end > Time::realtimeAsDouble() ? std::optional<double>(end) : std::nullopt;
}

// Each branch parses into a local and returns on error before it touches settings, which is what
// keeps a bad value from changing anything.
std::string AdNetwork::applySetting(std::string_view key, std::string_view value) {
    auto bad = [&](const char* what) {
        return "ad network setting " + std::string(key) + ": '" + std::string(value) + "' is not " + what;
    };
    const char* fillWhat = "always, never or a chance between 0 and 1";
    if (key == "fill") {
        AdFill f;
        if (!parseFill(value, f)) return bad(fillWhat);
        settings.bannerFill = settings.interstitialFill = settings.rewardedFill = f;
    } else if (key == "fill.banner" || key == "fill.interstitial" || key == "fill.rewarded") {
        AdFill f;
        if (!parseFill(value, f)) return bad(fillWhat);
        AdFormat fmt = key == "fill.banner"         ? AdFormat::Banner
                       : key == "fill.interstitial" ? AdFormat::Interstitial
                                                    : AdFormat::Rewarded;
        settings.fill(fmt) = f;
    } else if (key == "latency.frames") {
        int n;
        if (!parseInt(value, n) || n < 0) return bad("a whole number of frames, 0 or more");
        settings.latencyFrames = n;
    } else if (key == "latency.seconds") {
        float s;
        if (!parseFloat(value, s) || !(s >= 0)) return bad("a number of seconds, 0 or more");
        settings.latencySeconds = s;
    } else if (key == "cap.interstitial") {
        float s;
        if (!parseFloat(value, s) || !(s >= 0)) return bad("a number of seconds, 0 or more");
        settings.interstitialCapSeconds = s;
    } else if (key == "message.nofill") {
        settings.noFillMessage = value;
    } else if (key == "message.offline") {
        settings.offlineMessage = value;
    } else if (key == "message.showfail") {
        settings.failToShowMessage = value;
    } else if (key == "showfail" || key == "banner.visibleonload") {
        bool b;
        if (!parseBool(value, b)) return bad("on or off");
        (key == "showfail" ? settings.failToShow : settings.bannerVisibleOnLoad) = b;
    } else if (key == "seed") {
        std::uint64_t s;
        if (!parseInt(value, s)) return bad("a whole number");
        seed(s);
    } else {
        return "unknown ad network setting: " + std::string(key);
    }
    return {};
}

std::vector<AdRequestRecord> AdNetwork::requests(AdFormat f) const {
    std::vector<AdRequestRecord> out;
    for (auto& r : requests_)
        if (r.format == f) out.push_back(r);
    return out;
}

void AdNetwork::initialize(InitializationHandler onComplete) {
    ++initializeCalls_;
    Pending p;
    p.dueFrame = Time::frameCount() + std::uint64_t(std::max(1, settings.latencyFrames));
    p.dueTime = Time::realtimeAsDouble() + settings.latencySeconds;
    p.adId = 0;
    // Only fills the field: deliver handles id 0 before it looks at the signal.
    p.signal = Signal::Loaded;
    p.onInit = std::move(onComplete);
    queue_.push_back(std::move(p));
}

// Keeps ads in the order they were first tracked, dropping dead links on the way. Loading an ad
// again does not move it, and seenBanner depends on this order.
void AdNetwork::track(AdObject& ad) {
    std::erase_if(ads_, [](const std::weak_ptr<AdObject>& w) { return w.expired(); });
    for (auto& w : ads_)
        if (w.lock().get() == &ad) return;
    ads_.push_back(ad.weak_from_this());
}

void AdNetwork::load(AdObject& ad, const AdRequest& request) {
    track(ad);
    bool online = Application::internetReachability() != NetworkReachability::NotReachable;
    // An offline request short-circuits here and uses up no draw.
    bool filled = online && decideFill(ad.format());
    AdRequestRecord record{ad.format(), ad.unitId(), request.keywords(), request.extras(), Time::frameCount(), filled};
    last_[static_cast<int>(ad.format())] = record;
    // Moves the record away, so the copy into last_ has to come first.
    requests_.push_back(std::move(record));
    while (requests_.size() > std::max<std::size_t>(1, requestHistory)) requests_.pop_front();
    ++requestCount_;
    ++requestCounts_[static_cast<int>(ad.format())];
    ad.state_ = AdObject::State::Loading;
    if (filled) {
        queue(ad, Signal::Loaded, {}, true);
        // queue_.back() is the reply just queued. The later time wins: a request at 110 with 1
        // second of latency and a cap ending at 130 is answered at 130. Failures are not held back
        // by the cap.
        if (std::optional<double> end = capEnds(ad.format())) queue_.back().dueTime = std::max(queue_.back().dueTime, *end);
    } else
        queue(ad, Signal::FailedToLoad, online ? settings.noFillMessage : settings.offlineMessage, true);
}

// Refusals are checked in order: not loaded, another ad open, then the scripted failure. Only a
// rewarded ad reports them, and only the scripted failure uses it up; after the other two its
// state is unchanged.
void AdNetwork::show(AdObject& ad) {
    if (ad.format() == AdFormat::Banner) return;
    bool rewarded = ad.format() == AdFormat::Rewarded;
    auto failRewarded = [&](const std::string& message) {
        if (rewarded) queue(ad, Signal::FailedToShow, message, false);
    };
    if (ad.state_ != AdObject::State::Loaded) return failRewarded("Ad is not ready");
    if (openFullScreenAd()) return failRewarded("Another full-screen ad is showing");
    if (settings.failToShow) {
        if (rewarded) ad.state_ = AdObject::State::Used;
        return failRewarded(settings.failToShowMessage);
    }
    track(ad);
    // Set at once, not when Opened is delivered, so a second show before the next frame is already
    // refused.
    ad.state_ = AdObject::State::Showing;
    open_ = ad.weak_from_this();
    openedAt_ = Time::realtimeAsDouble();
    if (ad.format() == AdFormat::Interstitial) interstitialOpenedAt_ = openedAt_;
    queue(ad, Signal::Opened, {}, false);
}

// Removes only what is still in queue_. Events beginFrame has already taken out are covered by the
// Destroyed check in deliver.
void AdNetwork::destroyed(AdObject& ad) {
    if (open_.lock().get() == &ad) open_.reset();
    std::uint64_t id = ad.id();
    std::erase_if(queue_, [id](const Pending& p) { return p.adId == id; });
}

// The minimum of one frame keeps delivery out of the current one: at frame 10, a latency of 3
// frames gives 13 and a latency of 0 gives 11.
void AdNetwork::queue(AdObject& ad, Signal s, std::string message, bool networkReply) {
    Pending p;
    int frames = networkReply ? std::max(1, settings.latencyFrames) : 1;
    p.dueFrame = Time::frameCount() + std::uint64_t(frames);
    p.dueTime = Time::realtimeAsDouble() + (networkReply ? settings.latencySeconds : 0.0);
    p.adId = ad.id();
    p.ad = ad.weak_from_this();
    p.signal = s;
    p.message = std::move(message);
    queue_.push_back(std::move(p));
}

std::optional<AdNetwork::OpenAd> AdNetwork::openFullScreenAd() const {
    auto ad = open_.lock();
    if (!ad || ad->state_ != AdObject::State::Showing) return std::nullopt;
    return OpenAd{ad->format(), ad->unitId(), openedAt_};
}

bool AdNetwork::finishFullScreenAd(Finish how) {
    auto ad = open_.lock();
    if (!ad || ad->state_ != AdObject::State::Showing) return false;
    // Cleared before Closed is delivered, so a second call returns false and another ad may be
    // shown straight away.
    open_.reset();
    ad->state_ = AdObject::State::Used;
    if (ad->format() == AdFormat::Rewarded && how == Finish::FailedToShow) {
        queue(*ad, Signal::FailedToShow, settings.failToShowMessage, false);
        return true;
    }
    // Queued ahead of Closed; both fall due on the same frame, and queue order puts the reward
    // first.
    if (ad->format() == AdFormat::Rewarded && how == Finish::Watched)
        queue(*ad, Signal::EarnedReward, {}, false);
    queue(*ad, Signal::Closed, {}, false);
    return true;
}

// The returned pointer owns nothing, so use it at once and do not store it. A banner being
// reloaded is in Loading and does not count as seen until its reply arrives.
BannerView* AdNetwork::seenBanner() const {
    BannerView* seen = nullptr;
    for (auto& w : ads_) {
        auto ad = w.lock();
        if (!ad || ad->format() != AdFormat::Banner || ad->state_ != AdObject::State::Loaded) continue;
        auto* b = static_cast<BannerView*>(ad.get());
        if (b->visible()) seen = b;  // the newest one is on top
    }
    return seen;
}

bool AdNetwork::bannerShowing() const { return seenBanner() != nullptr; }

std::string AdNetwork::bannerUnitId() const {
    auto* b = seenBanner();
    return b ? b->unitId() : std::string();
}

bool AdNetwork::clickBanner() {
    auto* b = seenBanner();
    if (!b) return false;
    queue(*b, Signal::Opened, {}, false);
    queue(*b, Signal::LeftApplication, {}, false);
    queue(*b, Signal::Closed, {}, false);
    return true;
}

// The ad stays open after the tap; finishFullScreenAd still has to end it.
bool AdNetwork::clickFullScreenAd() {
    auto ad = open_.lock();
    if (!ad || ad->format() != AdFormat::Interstitial || ad->state_ != AdObject::State::Showing) return false;
    queue(*ad, Signal::LeftApplication, {}, false);
    return true;
}

void AdNetwork::beginFrame() {
    // Take what is due now; a handler's own calls queue for later frames, so this never recurses.
    // An ad's events stay in order: one not yet due holds back that ad's later ones.
    if (queue_.empty()) return;
    std::uint64_t frame = Time::frameCount();
    // The small margin keeps rounding in the time sums from delaying an event by a frame.
    double now = Time::realtimeAsDouble() + 1e-9;
    std::vector<Pending> due;
    std::deque<Pending> waiting;
    std::set<std::uint64_t> held;
    for (auto& p : queue_) {
        bool ready = p.dueFrame <= frame && p.dueTime <= now && !held.count(p.adId);
        if (ready) {
            due.push_back(std::move(p));
        } else {
            held.insert(p.adId);
            waiting.push_back(std::move(p));
        }
    }
    // Must come before the deliveries: handlers append to queue_, and replacing it afterwards
    // would lose their events.
    queue_ = std::move(waiting);
    for (auto& p : due) deliver(p);
}

void AdNetwork::deliver(Pending& p) {
    if (p.adId == 0) {
        // Set before the handler runs, so the handler already sees initialized() as true.
        initialized_ = true;
        InitializationStatus status;
        status.adapters["mediation"] = InitializationStatus::AdapterState::Ready;
        if (p.onInit) p.onInit(status);
        return;
    }
    // Held for the call: a handler may drop the last reference to the ad it handles.
    std::shared_ptr<AdObject> ad = p.ad.lock();
    if (!ad || ad->state_ == AdObject::State::Destroyed) return;
    // The state changes before dispatch, so a loaded handler can show the ad right away.
    if (p.signal == Signal::Loaded) ad->state_ = AdObject::State::Loaded;
    if (p.signal == Signal::FailedToLoad) ad->state_ = AdObject::State::FailedToLoad;
    // The reward is read at delivery, so a change to the setting after the ad was watched still
    // counts.
    ad->dispatch(p.signal, p.message, settings.reward);
}

}  // namespace flume
