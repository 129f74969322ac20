#pragma once
// A named, tagged node of a scene. It owns its components (the Transform first) and, through the
// Transform hierarchy, its children: destroying it destroys them.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/FramePhases.h"
#include "platform/core/Ref.h"

namespace flume {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    // Created in the active scene, as a root, active.
    static GameObject* create(std::string name);
    static GameObject* create(std::string name, Transform* parent);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // Awake (and on-enable when the component is enabled) run at once when the object is active in
    // the hierarchy, or at the end of the construction batch a scene or prefab build is in.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        static_cast<Component*>(raw)->framePhases_ = detail::framePhasesOf<T>();
        attach(std::move(c));
        return raw;
    }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::componentCast<T>(c.get()); t && !c->isPendingDestroy()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        forEachComponent<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    // getComponents without the list: f(T*) for each, in order. f must not add or remove components.
    template <class T, class F>
    void forEachComponent(F&& f) const {
        for (auto& c : components_)
            if (auto* t = detail::componentCast<T>(c.get()); t && !c->isPendingDestroy()) f(t);
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visitSubtree(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visitSubtree(includeInactive, [&](const GameObject& g) {
            for (T* t : g.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parentObject())
            if (T* t = g->getComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects only, in every loaded scene, in creation order.
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
    static GameObject* findWithTag(std::string_view tag);
    // The first active object of that name in any loaded scene.
    static GameObject* find(std::string_view name);

    // Moves this root object (and its subtree) to the scene that survives loads.
    void dontDestroyOnLoad();

    GameObject* parentObject() const;

protected:
    void destroyNow() override;
    void markPendingDestroy() override;

private:
    void attach(std::unique_ptr<Component> c);
    void detach(Component* c);
    template <class F>
    void visitSubtree(bool includeInactive, F&& f) const;
    // Brings each component's awake/enable state in line with the object's activity.
    void syncActivation();
    // Awake (once) and enable a component; false when a callback destroyed it or this object.
    bool awakeAndEnable(Component* c);
    void syncSubtree();
    void refreshHierarchyActivity();

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;

    friend class Transform;
    friend class Scene;
    friend class Component;
    friend class Engine;
    friend class SceneManager;
};

}  // namespace flume

#include "platform/core/Transform.h"

namespace flume {

template <class F>
void GameObject::visitSubtree(bool includeInactive, F&& f) const {
    // Depth first, parents before children, children in order; an explicit stack, so that no
    // template recursion is instantiated.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        if (!includeInactive && !g->activeInHierarchy_) continue;
        if (!f(*g)) return;
        const auto& kids = g->transform_->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
}

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return gameObject_->getComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return gameObject_->getComponentsInChildren<T>(includeInactive);
}

}  // namespace flume
