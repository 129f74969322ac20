#pragma once
// An object template: a builder that makes the object (and its subtree) when instantiated.
// An empty Prefab is "not set".
#include <functional>
#include <string>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace flume {

class GameObject;
class Scene;
class Transform;

class Prefab {
public:
    using Builder = std::function<GameObject*(Scene&)>;
    Prefab() = default;
    Prefab(std::string name, Builder b) : name_(std::move(name)), builder_(std::move(b)) {}

    explicit operator bool() const { return static_cast<bool>(builder_); }
    const std::string& name() const { return name_; }

    // In the active scene, at a world position and rotation. Awake runs once the whole template is built.
    GameObject* instantiate(Vector3 position, Quaternion rotation) const;
    // As a child of `parent`, keeping the template's own local placement.
    GameObject* instantiate(Transform* parent) const;
    GameObject* instantiate() const;

private:
    std::string name_;
    Builder builder_;
};

}  // namespace flume
