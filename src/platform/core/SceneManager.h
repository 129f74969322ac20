#pragma once
// Named scene builders, and scene replacement at the end of the frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace flume {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void registerScene(const std::string& name, Builder builder);
    bool hasScene(const std::string& name) const;
    // The registered names, in alphabetical order.
    std::vector<std::string> sceneNames() const;

    // Replaces the active scene at the end of this frame, keeping the objects that survive loads
    // (and their routines). An unknown name logs an error line and changes nothing. The last
    // request of a frame wins.
    void loadScene(const std::string& name);
    bool loadPending() const { return !pending_.empty(); }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    std::size_t loadCount() const { return loadCount_; }
    std::size_t objectCountAll() const;

    // Called after the new scene's objects are awake, before any of them starts.
    Event<Scene&, LoadSceneMode> sceneLoaded;
    // Called before the old scene's objects are destroyed.
    Event<Scene&> sceneUnloading;

    // Facade on the running engine's manager.
    static SceneManager& get();
    static void LoadScene(const std::string& name) { get().loadScene(name); }
    static Scene& GetActiveScene() { return get().activeScene(); }

    // The engine's end-of-frame step; returns whether a scene was loaded.
    bool performPendingLoad();
    // Builds a scene now, outside the frame (start-up, tests); same effects as a load.
    void loadSceneNow(const std::string& name);

private:
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pending_;
    std::size_t loadCount_ = 0;
};

}  // namespace flume
