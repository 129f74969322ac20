/*
 * Runs the life of a scene node: components are attached and woken, activity is passed down the
 * transform tree, and a subtree is torn down or moved to another scene. Activity flags are settled
 * before callbacks run, either at once or through the engine's activation queue while it is
 * batching. A callback may destroy, reparent or deactivate what is being walked, so the walks hold
 * Refs and look again before going on.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace flume {

// The Transform goes straight into the list instead of through attach, so it takes index 0 and no
// awake or queueing happens while the object is still being built.
GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene) {
    setName(std::move(name));
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name) {
    return Engine::current().scenes().activeScene().createObject(std::move(name));
}

GameObject* GameObject::create(std::string name, Transform* parent) {
    GameObject* go = create(std::move(name));
    if (parent) go->transform()->setParent(parent, false);
    return go;
}

GameObject* GameObject::parentObject() const {
    return transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

// On an inactive object the component stays in the list without its awake until a later activation
// reaches syncActivation.
void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    assert(raw && !raw->gameObject_ && "a component belongs to one object");
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (Engine::current().batching()) {
        Engine::current().queueActivation(this);
        return;
    }
    if (activeInHierarchy_ && !isPendingDestroy()) awakeAndEnable(raw);
}

bool GameObject::awakeAndEnable(Component* c) {
    // Either callback may destroy the component or this object, even at once: look again after each.
    Ref<GameObject> self(this);
    Ref<Component> ref(c);
    if (!c->awakened_) {
        if (!c->isBehaviour()) c->awakened_ = true;  // a behaviour marks itself before its awake
        c->engineAwake();
        if (!self || !ref) return false;
    }
    // Activity is read again here because awake may have switched the object off, and a behaviour
    // must not go live on an inactive object.
    if (c->isBehaviour() && !c->isPendingDestroy() && activeInHierarchy_) {
        auto* b = static_cast<Behaviour*>(c);
        b->engineSetLive(b->enabled());
        if (!self) return false;
    }
    return true;
}

void GameObject::detach(Component* c) {
    // The transform is the object's own: it goes with the object alone.
    assert(c != transform_ && "a transform detached from its object");
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    c->engineDestroy();
    // The callback may have changed the list; look again.
    it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // The flags of the whole subtree change before the callbacks below run, so a callback that
    // asks a descendant sees its new state.
    refreshHierarchyActivity();
    if (Engine::current().batching())
        Engine::current().queueActivation(this);
    else
        syncSubtree();
}

// Goes parent first, since each child reads the flag just written above it. A child with
// activeSelf_ true under an inactive parent gets false, and turns true again with the parent
// because activeSelf_ itself is untouched.
void GameObject::refreshHierarchyActivity() {
    GameObject* p = parentObject();
    activeInHierarchy_ = activeSelf_ && (!p || p->activeInHierarchy_);
    for (Transform* child : transform_->children()) child->gameObject()->refreshHierarchyActivity();
}

void GameObject::syncActivation() {
    // Index loop: a callback may add components to this object, or destroy it.
    Ref<GameObject> self(this);
    for (std::size_t i = 0; self && i < components_.size(); ++i) {
        if (isPendingDestroy()) return;
        Component* c = components_[i].get();
        if (c->isPendingDestroy()) continue;
        // The restart sets i to the largest size_t, which ++i wraps to 0. When the object itself
        // is gone, the loop condition tests self first and ends before components_ is read.
        if (activeInHierarchy_) {
            // A component destroyed by a callback leaves the list: scan it again from the start
            // (components already awake and live are passed over).
            if (!awakeAndEnable(c)) i = static_cast<std::size_t>(-1);
        } else if (c->isBehaviour()) {
            auto* b = static_cast<Behaviour*>(c);
            b->engineSetLive(false);
            if (!self) return;
            b->stopAllCoroutines();
        }
    }
}

void GameObject::syncSubtree() {
    Ref<GameObject> self(this);
    syncActivation();
    if (!self) return;
    auto children = transform_->children();  // callbacks may reparent
    for (Transform* t : children) {
        Ref<Transform> child(t);
        // A child that an earlier callback moved to another parent is passed over, as its activity
        // no longer follows from this object.
        if (child && child->parent() == transform_) child->gameObject()->syncSubtree();
        if (!self) return;
    }
}

// Descendants are marked too, so the tag and name searches skip them and a later Object::destroy
// on one returns without scheduling it.
void GameObject::markPendingDestroy() {
    Object::markPendingDestroy();
    // The frame loop looks at the behaviours alone, not at their object.
    for (auto& c : components_)
        if (auto* b = detail::componentCast<Behaviour>(c.get())) Engine::current().stopFrames(b);
    for (Transform* child : transform_->children()) child->gameObject()->markPendingDestroy();
}

void GameObject::destroyNow() {
    // Callbacks first over the whole subtree, memory last, so that a callback that looks at a
    // sibling or child never finds freed memory.
    Ref<GameObject> self(this);
    std::vector<Ref<GameObject>> subtree;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Qualified to bypass the override, which would walk the subtree again from every node.
        g->Object::markPendingDestroy();
        subtree.emplace_back(g);
        // A parent enters the list before its children: A with child B gives A, B, and the reverse
        // walk at the end frees B first.
        for (Transform* c : g->transform_->children()) stack.push_back(c->gameObject());
    }
    for (auto& g : subtree) {
        if (!g) continue;
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c == g->transform_) continue;
            c->markPendingDestroy();
            c->engineDestroy();
        }
    }
    if (!self) return;  // a callback destroyed it already
    // The surviving parent must drop this Transform from its children before the memory goes, or
    // it would keep a dangling pointer.
    if (transform_->parent_) {
        auto& sib = transform_->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), transform_), sib.end());
        transform_->parent_ = nullptr;
        transform_->worldValid_ = false;
    }
    // Children before parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        if (GameObject* g = it->get()) {
            g->transform_->children_.clear();
            g->transform_->parent_ = nullptr;
            g->transform_->worldValid_ = false;
            auto owned = g->scene_->release(g);
        }
    }
}

// Lists the persistent scene before the active one, the reverse of find. With a match in both,
// findWithTag returns the persistent object and find the active one.
std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    auto& sm = Engine::current().scenes();
    for (Scene* s : {&sm.persistentScene(), &sm.activeScene()})
        for (auto& o : s->objects())
            if (o->activeInHierarchy_ && !o->isPendingDestroy() && o->tag_ == tag) out.push_back(o.get());
    return out;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    auto all = findGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

GameObject* GameObject::find(std::string_view name) {
    auto& sm = Engine::current().scenes();
    for (Scene* s : {&sm.activeScene(), &sm.persistentScene()})
        for (auto& o : s->objects())
            if (o->activeInHierarchy_ && !o->isPendingDestroy() && o->name() == name) return o.get();
    return nullptr;
}

void GameObject::dontDestroyOnLoad() {
    if (transform_->parent()) {
        Log::error("dontDestroyOnLoad only works for root objects: " + name());
        return;
    }
    Scene& target = Engine::current().scenes().persistentScene();
    if (scene_ == &target) return;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // The release needs the old scene_, so the pointer is changed only after the move.
        // Descendants move one by one because each is owned by its scene, not by its parent.
        target.adopt(g->scene_->release(g));
        g->scene_ = &target;
        for (Transform* c : g->transform_->children()) stack.push_back(c->gameObject());
    }
}

}  // namespace flume
