#pragma once
// A loaded scene: it owns its game objects, in creation order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace flume {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    GameObject* createObject(std::string name);

    // Root objects in creation order (children hang under their transform).
    std::vector<GameObject*> rootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Any object of that name, active or not; null if none.
    GameObject* findAny(std::string_view name) const;
    std::size_t objectCount() const { return objects_.size(); }

    // Destroys every object at once (disable and destroy callbacks run).
    void clear();

private:
    void adopt(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> release(GameObject* obj);
    void removeDead();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend class SceneManager;
};

}  // namespace flume
