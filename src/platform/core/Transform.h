#pragma once
// Placement of a GameObject: local position, rotation and scale under its parent, and the
// hierarchy (children in order).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace flume {

enum class Space { Self, World };

class Transform;

// Told of each change of a transform it watches, as it happens (a change of an ancestor included),
// and of the transform's end. The physics world watches the transforms of its bodies, so that a move
// from code reaches only the bodies it concerns.
class TransformWatcher {
public:
    virtual void transformChanged(Transform& t) = 0;
    virtual void transformGone(Transform& t) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform final : public Component {
public:
    ~Transform() override;

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    void setPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(Vector3 f) { setRotation(Quaternion::lookRotation(f)); }

    // Rotates by Euler angles (z, x, y order) about the object's own axes or the world's.
    void rotate(Vector3 eulerDeg, Space space = Space::Self);
    void rotate(Vector3 axis, float deg, Space space = Space::Self);
    void rotateAround(Vector3 point, Vector3 axis, float deg);
    void translate(Vector3 d, Space space = Space::Self);
    void lookAt(Vector3 point, Vector3 up = Vector3::up());
    void lookAt(const Transform& target, Vector3 up = Vector3::up()) { lookAt(target.position(), up); }

    Vector3 transformPoint(Vector3 p) const;
    Vector3 inverseTransformPoint(Vector3 p) const;
    Vector3 transformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(Vector3 d) const { return Quaternion::inverse(rotation()) * d; }

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default; with false the local values are kept.
    void setParent(Transform* p, bool worldPositionStays = true);
    Transform* root() const;
    std::size_t childCount() const { return children_.size(); }
    // Null outside [0, childCount()).
    Transform* getChild(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // A direct child by name; "a/b" walks down the path.
    Transform* find(std::string_view name) const;
    int siblingIndex() const;
    void setSiblingIndex(int i);
    bool isChildOf(const Transform& p) const;
    const std::vector<Transform*>& children() const { return children_; }

    // Bumped whenever this transform or an ancestor moves; physics uses it to notice moves from code.
    std::uint64_t changeCount() const { return changeCount_; }
    // Bumped whenever this transform or an ancestor is put under another parent.
    std::uint64_t parentChangeCount() const { return parentChangeCount_; }
    // One watcher a transform (null: none), with a note of its own kept for it here, so that a
    // change finds the watcher's record of the transform without a lookup.
    void setWatcher(TransformWatcher* w, void* note = nullptr) {
        watcher_ = w;
        watchNote_ = w ? note : nullptr;
    }
    TransformWatcher* watcher() const { return watcher_; }
    void* watchNote() const { return watchNote_; }

private:
    void touch(bool reparented = false);
    void updateWorld() const;
    // After a change of the local position (rotation) alone: the world pose, if it was known before
    // the change, known again but for that part, which `stale` marks.
    void keepWorld(bool wasValid, bool& stale);
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t changeCount_ = 0;
    std::uint64_t parentChangeCount_ = 0;
    TransformWatcher* watcher_ = nullptr;
    void* watchNote_ = nullptr;
    // The world pose, valid until the next change here or above; while valid, the position or the
    // rotation may be stale alone, after a move or a turn of this transform only.
    mutable bool worldValid_ = false;
    mutable bool positionStale_ = false;
    mutable bool rotationStale_ = false;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_;
    friend class GameObject;
    friend class Scene;
};

}  // namespace flume
