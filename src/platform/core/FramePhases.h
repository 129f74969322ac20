#pragma once
// Which of the per-frame callbacks (fixedUpdate, update, lateUpdate) a behaviour class has its own
// version of, read off its type when the component is added. The engine calls a behaviour only in
// the phases it overrides, so that the many components without any (colliders, renderers, sound
// sources) cost nothing per frame.
#include <type_traits>

namespace flume {

class Behaviour;

enum FramePhase : unsigned {
    kFixedUpdatePhase = 1,
    kUpdatePhase = 2,
    kLateUpdatePhase = 4,
    kAllFramePhases = 7
};

namespace detail {

template <class M>
struct DeclaringClass {
    using type = void;  // not a plain member function: treated as overridden
};
template <class C, class... A>
struct DeclaringClass<void (C::*)(A...)> {
    using type = C;
};

// A class's own version unless the member is still Base's. A callback a class makes private or
// protected cannot be named here and counts as its own, which is always safe.
template <class M, class Base = Behaviour>
constexpr bool ownVersion() {
    return !std::is_same_v<typename DeclaringClass<M>::type, Base>;
}

template <class T>
constexpr unsigned framePhasesOf() {
    unsigned phases = 0;
    if constexpr (requires { &T::fixedUpdate; }) {
        if constexpr (ownVersion<decltype(&T::fixedUpdate)>()) phases |= kFixedUpdatePhase;
    } else {
        phases |= kFixedUpdatePhase;
    }
    if constexpr (requires { &T::update; }) {
        if constexpr (ownVersion<decltype(&T::update)>()) phases |= kUpdatePhase;
    } else {
        phases |= kUpdatePhase;
    }
    if constexpr (requires { &T::lateUpdate; }) {
        if constexpr (ownVersion<decltype(&T::lateUpdate)>()) phases |= kLateUpdatePhase;
    } else {
        phases |= kLateUpdatePhase;
    }
    return phases;
}

}  // namespace detail
}  // namespace flume
