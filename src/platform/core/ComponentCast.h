#pragma once
// dynamic_cast from a component to one of its classes, remembered per concrete class.
//
// A failed dynamic_cast compares class names at every level of the hierarchy it walks, and lookups
// by class (getComponent<T>) run in every frame's hot paths: hit tests, the physics sync, the
// animation pass. So each T keeps, per concrete class it has been asked about, where its T part
// lies in such an object, or that there is none; within one concrete class that place is the same
// in every object. The game loop owns its objects on one thread; each thread keeps its own answers.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace flume::detail {

template <class T, class From>
T* componentCast(From* c) {
    if constexpr (std::is_base_of_v<T, From>) {
        return c;
    } else {
        constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
        // A small direct-mapped table in front of the full one: most frames ask about the same
        // few classes again and again.
        struct Slot {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = kNone;
        };
        thread_local Slot recent[32];
        thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> known;
        if (!c) return nullptr;
        const std::type_info* type = &typeid(*c);
        Slot& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 31];
        if (slot.type != type) {
            auto [it, added] = known.try_emplace(type, kNone);
            if (added) {
                if (T* t = dynamic_cast<T*>(c))
                    it->second = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c);
            }
            slot = {type, it->second};
        }
        if (slot.offset == kNone) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
    }
}

}  // namespace flume::detail
