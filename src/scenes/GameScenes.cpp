/*
 * Binds each scene name to a builder that runs on one shared SceneAssets, held both by a
 * file-level pointer and by every lambda, so a builder's assets live as long as its registration.
 */
#include "scenes/GameScenes.h"

#include "platform/core/SceneManager.h"
#include "content/GameContent.h"
#include "assets/SceneAssets.h"
#include "scenes/SceneBuilders.h"

namespace flume {

namespace {
std::shared_ptr<SceneAssets> g_assets;
}

// Null until registerGameScenes has run.
std::shared_ptr<const GameContent> gameContent() { return g_assets ? g_assets->content : nullptr; }

// A second call replaces g_assets, while lambdas registered earlier keep the set they captured.
void registerGameScenes(SceneManager& scenes, std::shared_ptr<const GameContent> content) {
    g_assets = SceneAssets::create(std::move(content));
    auto assets = g_assets;
    scenes.registerScene("Splash", [assets](Scene&) { buildSplashScene(*assets); });
    scenes.registerScene("MainMenu", [assets](Scene&) { buildMainMenuScene(*assets); });
    scenes.registerScene("GamePlay", [assets](Scene&) { buildGamePlayScene(*assets); });
    scenes.registerScene("LevelSelection", [assets](Scene&) { buildLevelSelectionScene(*assets); });
    scenes.registerScene("ItemStore", [assets](Scene&) { buildItemStoreScene(*assets); });
    scenes.registerScene("Playground", [assets](Scene&) { buildPlaygroundScene(*assets); });
    scenes.registerScene("AdsTest", [assets](Scene&) { buildAdsTestScene(*assets); });
}

}  // namespace flume
