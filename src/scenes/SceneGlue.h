#pragma once
// Small components of the scenes' own wiring, for what the game's components leave to the scene:
// leaving for a scene by a button, the music of a scene, switching the store's two tabs.
#include <string>
#include <vector>

#include "audio/SoundsLocation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace flume {

// A button's way to another scene: a direct load, as the item store's own buttons do.
class SceneLink : public Behaviour {
public:
    void LoadScene(const std::string& name);
};

// Starts the scene's music through the sound manager before the scene's first frame.
class MusicCue : public Behaviour {
public:
    SoundsLocation place = SoundsLocation::MainMenu;

protected:
    void start() override;
};

// Shows one of the store's tabs and hides the others.
class StoreTabs : public Behaviour {
public:
    std::vector<Ref<GameObject>> tabs;
    void ShowTab(int index);
};

}  // namespace flume
