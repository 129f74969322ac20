#pragma once
// The first live component of a class on an object, as GameObject::getComponent finds it, kept
// between frames: looked up again only once the one found is gone (or going) or another object is
// asked about. Components only ever join an object at the end of its list, so the first one found
// stays the first for as long as it lives.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace flume {

template <class T>
class FirstComponent {
public:
    T* of(GameObject& object) {
        T* known = found_.get();
        if (!known || known->isPendingDestroy() || known->gameObject() != &object) {
            known = object.getComponent<T>();
            found_ = known;
        }
        return known;
    }

private:
    Ref<T> found_;
};

}  // namespace flume
