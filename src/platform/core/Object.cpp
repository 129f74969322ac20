/*
 * Gives each object a registry slot and generation that Refs check, and routes destruction either
 * through the engine's schedule or straight to destroyNow.
 */
#include "platform/core/Object.h"

#include <cassert>
#include <vector>

#include "platform/core/Engine.h"

namespace flume {

namespace {
// The slots themselves are detail::registrySlots.
struct Registry {
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
    std::uint64_t nextId = 1;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    auto& r = registry();
    if (!r.freeSlots.empty()) {
        slot_ = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        // The size before the push is the index of the new slot.
        slot_ = static_cast<std::uint32_t>(detail::registrySlots.size());
        detail::registrySlots.push_back({});
    }
    detail::registrySlots[slot_].obj = this;
    generation_ = detail::registrySlots[slot_].generation;
    id_ = r.nextId++;
    ++r.live;
}

Object::~Object() {
    auto& r = registry();
    detail::RegistrySlot& s = detail::registrySlots[slot_];
    assert(s.obj == this);
    s.obj = nullptr;
    // An object in slot 5 with generation 1 leaves generation 2 behind, so an old Ref stays null
    // even after slot 5 is reused.
    ++s.generation;  // every Ref to this object now reads null
    r.freeSlots.push_back(slot_);
    --r.live;
}

std::size_t Object::liveCount() { return registry().live; }

const std::string& Object::name() const { return nameImpl(); }
void Object::setName(std::string n) { setNameImpl(std::move(n)); }

void Object::destroy(Object* obj) {
    if (!obj || obj->pendingDestroy_) return;
    // Marked before scheduling, so a repeated destroy returns early.
    obj->markPendingDestroy();
    Engine::current().scheduleDestroy(obj);
}

void Object::destroy(Object* obj, float delaySeconds) {
    if (!obj || obj->pendingDestroy_) return;
    if (delaySeconds <= 0) return destroy(obj);
    // The object is not marked yet and keeps running until the delay is over.
    Engine::current().scheduleDestroy(obj, Engine::current().clock().time + delaySeconds);
}

void Object::destroyImmediate(Object* obj) {
    if (!obj) return;
    // Goes ahead even when the object is already marked, so a scheduled destruction can be brought
    // forward.
    obj->pendingDestroy_ = true;
    obj->destroyNow();
}

}  // namespace flume
