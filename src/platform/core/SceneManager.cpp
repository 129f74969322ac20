/*
 * Keeps scene builders by name and swaps the active scene for a newly built one, while a second,
 * persistent scene is left alone. loadScene() only records a name; performPendingLoad() later
 * hands it to loadSceneNow(), which tears down, builds and announces in a fixed order.
 */
#include "platform/core/SceneManager.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace flume {

namespace {
// A scene's builder runs; a load inside it would clear the scene being built under its feet.
bool g_building = false;
}  // namespace

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() {
    // Objects of the active scene first, then the survivors.
    active_->clear();
    persistent_->clear();
}

SceneManager& SceneManager::get() { return Engine::current().scenes(); }

// Registering a name again replaces its builder.
void SceneManager::registerScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::hasScene(const std::string& name) const { return builders_.count(name) != 0; }

std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

void SceneManager::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        return;
    }
    pending_ = name;
}

bool SceneManager::performPendingLoad() {
    if (pending_.empty()) return false;
    // The request is taken out before loading, so one made by a callback during the load is kept
    // for the next call.
    std::string name = std::move(pending_);
    pending_.clear();
    loadSceneNow(name);
    return true;
}

void SceneManager::loadSceneNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::error("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        return;
    }
    Engine& engine = Engine::current();
    // Listeners hear of the unload while the old objects still exist.
    sceneUnloading(*active_);
    engine.notifySceneUnloading(*active_);
    active_->clear();
    engine.flushDestroys();
    // This destroys the old Scene, so references from activeScene() must not be kept across a
    // load.
    active_ = std::make_unique<Scene>(name);
    ++loadCount_;
    // Activations queue until endBatch(), so objects wake once the whole scene is built.
    engine.beginBatch();
    assert(!g_building && "a scene loaded at once from inside a scene's builder");
    g_building = true;
    it->second(*active_);
    g_building = false;
    engine.endBatch();
    engine.notifySceneLoaded(*active_);
    sceneLoaded(*active_, LoadSceneMode::Single);
}

std::size_t SceneManager::objectCountAll() const { return active_->objectCount() + persistent_->objectCount(); }

}  // namespace flume
