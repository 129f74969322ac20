#pragma once
// One builder per scene; GameScenes registers them under the scenes' names.
namespace flume {

struct SceneAssets;

void buildSplashScene(const SceneAssets& assets);
void buildMainMenuScene(const SceneAssets& assets);
void buildGamePlayScene(const SceneAssets& assets);
void buildLevelSelectionScene(const SceneAssets& assets);
void buildItemStoreScene(const SceneAssets& assets);
void buildPlaygroundScene(const SceneAssets& assets);
void buildAdsTestScene(const SceneAssets& assets);

// A camera for the menus: tagged "MainCamera", sky-blue.
void addMenuCamera();

}  // namespace flume
