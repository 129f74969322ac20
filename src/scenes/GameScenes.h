#pragma once
// The game's scenes, registered by name with the scene manager: "Splash", "MainMenu", "GamePlay",
// "LevelSelection" and "ItemStore", and the testers' "Playground" and "AdsTest". Each builder makes
// its scene from the components and the shared content; every scene that can be entered first
// brings the persistent managers.
#include <memory>

namespace flume {

class SceneManager;
struct GameContent;

void registerGameScenes(SceneManager& scenes, std::shared_ptr<const GameContent> content);
// The content the registered scenes build from (the bot reads the tracks from it).
std::shared_ptr<const GameContent> gameContent();

}  // namespace flume
