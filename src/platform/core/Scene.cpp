/*
 * Holds a scene's game objects and passes their ownership on when they change scene. New and
 * adopted objects go to the end of objects_, while parent links live in the transforms, so roots
 * are found by scanning the list.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace flume {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { clear(); }

GameObject* Scene::createObject(std::string name) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    // During a batch the object is only queued here, so its activation waits while the builder
    // goes on setting it up.
    if (Engine::exists() && Engine::current().batching()) Engine::current().queueActivation(raw);
    return raw;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform()->parent()) out.push_back(o.get());
    return out;
}

GameObject* Scene::findAny(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->isPendingDestroy() && o->name() == name) return o.get();
    return nullptr;
}

void Scene::clear() {
    // Roots, newest last; each takes its subtree with it.
    while (!objects_.empty()) {
        // Destroying one root may also destroy another through its callbacks, so Refs are held and
        // tested before use. The outer loop picks up objects created meanwhile.
        std::vector<Ref<GameObject>> roots;
        for (auto& o : objects_)
            if (!o->transform()->parent()) roots.emplace_back(o.get());
        if (roots.empty()) {
            objects_.clear();  // unreachable: every subtree has a root
            break;
        }
        for (auto& r : roots)
            if (r) Object::destroyImmediate(r.get());
    }
}

void Scene::adopt(std::unique_ptr<GameObject> obj) { objects_.push_back(std::move(obj)); }

// Hands ownership to the caller; dropping the result deletes the object. Null when this scene
// doesn't hold it.
std::unique_ptr<GameObject> Scene::release(GameObject* obj) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == obj; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

}  // namespace flume
