/*
 * Guards the way from an ad to its network: every load, show and destroy goes through network(),
 * which yields nothing once the ad's own engine is gone.
 */
#include "platform/ads/AdObject.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace flume {

namespace {
std::uint64_t nextAdId() {
    static std::uint64_t next = 0;  // ids only; never reused within a run
    return ++next;
}
}  // namespace

AdObject::AdObject(AdFormat format, std::string unitId)
    : format_(format), unitId_(std::move(unitId)), id_(nextAdId()) {
    // Asking for the service creates the network if need be, so the ad has a serial to remember.
    if (Engine::exists()) networkSerial_ = Engine::current().service<AdNetwork>().serial();
}

// Comparing serials keeps an ad from an earlier engine away from the network of the present one.
AdNetwork* AdObject::network() const {
    if (networkSerial_ == 0 || !Engine::exists()) return nullptr;
    auto* n = Engine::current().findService<AdNetwork>();
    return n && n->serial() == networkSerial_ ? n : nullptr;
}

void AdObject::requestLoad(const AdRequest& request) {
    if (state_ == State::Destroyed || state_ == State::Showing) return;
    if (weak_from_this().expired()) {
        Log::error("An ad object must be made with std::make_shared to load: " + unitId_);
        return;
    }
    if (auto* n = network()) n->load(*this, request);
}

void AdObject::requestShow() {
    if (state_ == State::Destroyed || weak_from_this().expired()) return;
    if (auto* n = network()) n->show(*this);
}

void AdObject::markDestroyed() {
    if (state_ == State::Destroyed) return;
    // Set before the network is told, and a repeated call returns above.
    state_ = State::Destroyed;
    if (auto* n = network()) n->destroyed(*this);
}

}  // namespace flume
