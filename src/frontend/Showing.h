#pragma once
// Showing and hiding the scene objects the front end's fields point at. A field the scene left
// empty, or whose object is gone, is skipped.
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace flume {

inline void setShown(const Ref<GameObject>& object, bool on) {
    if (GameObject* go = object.get()) go->setActive(on);
}

// A widget field (a button) shows and hides its whole object.
template <class T>
requires std::is_base_of_v<Component, T> void setShown(const Ref<T>& widget, bool on) {
    if (T* w = widget.get()) w->gameObject()->setActive(on);
}

// Element 0 first, so where one object belongs to two groups the later call decides.
inline void setShown(const std::vector<Ref<GameObject>>& group, bool on) {
    for (const auto& object : group) setShown(object, on);
}

}  // namespace flume
