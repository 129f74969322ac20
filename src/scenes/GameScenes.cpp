#include "scenes/GameScenes.h"

#include "platform/core/SceneManager.h"
#include "scenes/GameContent.h"

namespace flume {

namespace {
std::shared_ptr<const GameContent> g_content;
}

std::shared_ptr<const GameContent> gameContent() { return g_content; }

void registerGameScenes(SceneManager& scenes, std::shared_ptr<const GameContent> content) {
    g_content = std::move(content);
    for (const char* name : {"Splash", "MainMenu", "GamePlay", "LevelSelection", "ItemStore"})
        scenes.registerScene(name, [](Scene&) {});
}

}  // namespace flume
