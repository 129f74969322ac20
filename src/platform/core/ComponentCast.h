#pragma once
// dynamic_cast from a component to one of its classes, remembered per concrete class.
//
// A failed dynamic_cast compares class names at every level of the hierarchy it walks, and lookups
// by class (getComponent<T>) run in every frame's hot paths: hit tests, the physics sync, the
// animation pass. So each T keeps, per concrete class it has been asked about, where its T part
// lies in such an object, or that there is none; within one concrete class that place is the same
// in every object. The game loop owns its objects on one thread; each thread keeps its own answers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace flume::detail {

// Where the T part of `c` lies from `c`, or kNoPart.
constexpr std::ptrdiff_t kNoPart = PTRDIFF_MIN;
template <class T, class From>
std::ptrdiff_t partOffset(From* c) {
    T* t = dynamic_cast<T*>(c);
    return t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNoPart;
}
template <class T, class From>
T* partAt(From* c, std::ptrdiff_t offset) {
    return offset == kNoPart ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

// Several casts of one component at once, its class looked up once: a pass that asks each
// component for several of its classes (the UI's walks) pays for one lookup, not one per class.
template <class... T, class From>
std::tuple<T*...> componentCasts(From* c) {
    using Offsets = std::array<std::ptrdiff_t, sizeof...(T)>;
    // A small direct-mapped table in front of the full one: most frames ask about the same few
    // classes again and again.
    struct Slot {
        const std::type_info* type = nullptr;
        Offsets offsets{};
    };
    thread_local Slot recent[32];
    thread_local std::unordered_map<const std::type_info*, Offsets> known;
    if (!c) return {};
    const std::type_info* type = &typeid(*c);
    Slot& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 31];
    if (slot.type != type) {
        auto [it, added] = known.try_emplace(type);
        if (added) it->second = Offsets{partOffset<T>(c)...};
        slot = {type, it->second};
    }
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::tuple<T*...>{partAt<T>(c, slot.offsets[I])...};
    }(std::index_sequence_for<T...>{});
}

template <class T, class From>
T* componentCast(From* c) {
    if constexpr (std::is_base_of_v<T, From>) {
        return c;
    } else {
        return std::get<0>(componentCasts<T>(c));
    }
}

}  // namespace flume::detail
