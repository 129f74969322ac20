#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace flume {

Transform::~Transform() {
    if (watcher_) watcher_->transformGone(*this);
}

void Transform::touch(bool reparented) {
    ++changeCount_;
    if (reparented) ++parentChangeCount_;
    worldValid_ = false;
    if (watcher_) watcher_->transformChanged(*this);
    for (Transform* c : children_) c->touch(reparented);
}

// The world pose is worked out from the parent's when asked after a change, and kept: every change
// of this transform or an ancestor goes through touch(), which clears it here and below. A move or a
// turn of this transform alone leaves the rest of its world pose as it was: when that pose was known,
// only the part that changed is marked stale, and worked out again (by the same sums) when asked. A
// script that turns its object and then reads where it is, or moves it and then reads which way it
// faces, so does not compose the whole pose through the parent again.
void Transform::updateWorld() const {
    if (!parent_) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        worldPosition_ = parent_->transformPoint(localPosition_);
        worldRotation_ = parent_->rotation() * localRotation_;
        worldScale_ = Vector3::scale(parent_->lossyScale(), localScale_);
    }
    worldValid_ = true;
    positionStale_ = rotationStale_ = false;
}

void Transform::keepWorld(bool wasValid, bool& stale) {
    // A watcher told of the change may have worked the pose out afresh already.
    if (!wasValid || worldValid_) return;
    worldValid_ = true;
    stale = true;
}

Vector3 Transform::position() const {
    if (!worldValid_) {
        updateWorld();
    } else if (positionStale_) {
        worldPosition_ = parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
        positionStale_ = false;
    }
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    if (!worldValid_) {
        updateWorld();
    } else if (rotationStale_) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        rotationStale_ = false;
    }
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    if (!worldValid_) updateWorld();
    return worldScale_;
}

Vector3 Transform::transformPoint(Vector3 p) const {
    Vector3 local = rotation() * Vector3::scale(lossyScale(), p);
    return position() + local;
}

Vector3 Transform::inverseTransformPoint(Vector3 p) const {
    Vector3 d = Quaternion::inverse(rotation()) * (p - position());
    Vector3 s = lossyScale();
    // A unit scale, the usual one, divides by nothing: d / 1 is d to the bit.
    auto unscale = [](float v, float k) { return k == 1 ? v : (k != 0 ? v / k : 0); };
    return {unscale(d.x, s.x), unscale(d.y, s.y), unscale(d.z, s.z)};
}

void Transform::setPosition(Vector3 p) {
    const bool was = worldValid_;
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    touch();
    keepWorld(was, positionStale_);
}

void Transform::setRotation(Quaternion q) {
    const bool was = worldValid_;
    localRotation_ = parent_ ? Quaternion::inverse(parent_->rotation()) * q : q;
    touch();
    keepWorld(was, rotationStale_);
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    localRotation_ = parent_ ? Quaternion::inverse(parent_->rotation()) * q : q;
    // One touch() covers both values, so the subtree is walked once and changeCount_ rises by one.
    touch();
}

void Transform::setLocalPosition(Vector3 p) {
    const bool was = worldValid_;
    localPosition_ = p;
    touch();
    keepWorld(was, positionStale_);
}

void Transform::setLocalRotation(Quaternion q) {
    const bool was = worldValid_;
    localRotation_ = q;
    touch();
    keepWorld(was, rotationStale_);
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    touch();
}

void Transform::rotate(Vector3 eulerDeg, Space space) {
    Quaternion r = Quaternion::euler(eulerDeg);
    // Multiplying on the right turns about the object's own axes; on the left, about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotate(Vector3 axis, float deg, Space space) {
    Quaternion r = Quaternion::angleAxis(deg, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotateAround(Vector3 point, Vector3 axis, float deg) {
    Quaternion r = Quaternion::angleAxis(deg, axis);
    // Turns the offset from the pivot: half a turn about y around x = 1 takes an object from x = 3
    // to x = -1.
    Vector3 p = point + r * (position() - point);
    setPositionAndRotation(p, r * rotation());
}

void Transform::translate(Vector3 d, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(d) : d));
}

void Transform::lookAt(Vector3 point, Vector3 up) {
    Vector3 dir = point - position();
    // The limit is on the squared length, so a target nearer than about 1e-6 leaves the rotation
    // unchanged.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(dir, up));
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    for (Transform* a = p; a; a = a->parent_)
        if (a == this) return;  // would make a cycle
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    GameObject* go = gameObject();
    // A child lives in its parent's scene.
    if (p && p->gameObject()->scene() != go->scene()) {
        Scene* target = p->gameObject()->scene();
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            target->adopt(g->scene_->release(g));
            g->scene_ = target;
            for (Transform* c : g->transform()->children()) stack.push_back(c->gameObject());
        }
    }
    if (worldPositionStays) {
        if (p) {
            Vector3 ps = p->lossyScale();
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z};
        } else {
            localScale_ = ws;
        }
        localPosition_ = p ? p->inverseTransformPoint(wp) : wp;
        localRotation_ = p ? Quaternion::inverse(p->rotation()) * wr : wr;
    }
    touch(true);
    bool was = go->activeInHierarchy();
    go->refreshHierarchyActivity();
    if (was != go->activeInHierarchy()) {
        if (Engine::exists() && Engine::current().batching())
            Engine::current().queueActivation(go);
        else
            go->syncSubtree();
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name() == head) {
            if (slash == std::string_view::npos) return c;
            // If this child lacks the rest of the path, the search goes on to later siblings of
            // the same name.
            if (Transform* deeper = c->find(name.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int i) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts places after removal: moving A to 2 in A, B, C gives B, C, A. Values out of
    // range go to the nearest end.
    i = std::clamp(i, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + i, this);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& p) const {
    for (const Transform* a = this; a; a = a->parent_)
        if (a == &p) return true;
    return false;
}

}  // namespace flume
