#pragma once
// Ref<T>: a weak, generational reference to an Object. It tests false once the target is
// destroyed (after the end-of-frame flush for destroy(), at once for destroyImmediate()).
// Everything a component keeps across frames is a Ref; raw pointers live inside one call.
#include <cassert>
#include <cstdint>
#include <type_traits>

#include "platform/core/Object.h"

namespace flume {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) { reset(obj); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    T* get() const {
        if (slot_ == kNone) return nullptr;
        Object* o = detail::registryLookup(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Set, and its target alive.
    bool alive() const { return get() != nullptr; }
    // Set once, whatever has become of the target (the engine's "was assigned" test).
    bool assigned() const { return slot_ != kNone; }

    void reset(T* obj = nullptr) {
        if (!obj) {
            slot_ = kNone;
            generation_ = 0;
        } else {
            const Object* o = obj;
            slot_ = o->slot();
            generation_ = o->generation();
            // A pointer kept past its object's end would name whatever lives in its slot now.
            assert(detail::registryLookup(slot_, generation_) == o && "a Ref made from an object that is gone");
        }
    }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    template <class U>
    Ref<U> cast() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::uint32_t slot_ = kNone;
    std::uint32_t generation_ = 0;
};

// True when the reference is set and its target is alive.
template <class T>
bool isAlive(const Ref<T>& r) {
    return r.alive();
}

}  // namespace flume
