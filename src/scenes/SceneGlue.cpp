/*
 * Passes a scene's button presses and its start on to the scene loader, the live sound manager, if
 * any, and the store's tabs.
 */
#include "scenes/SceneGlue.h"

#include "audio/SoundsManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace flume {

void SceneLink::LoadScene(const std::string& name) { SceneManager::LoadScene(name); }

void MusicCue::start() {
    if (SoundsManager* sm = SoundsManager::instance.get()) sm->Play_Sound(place);
}

void StoreTabs::ShowTab(int index) {
    // A bad index leaves the tabs as they were; with two tabs, 2 is refused.
    if (index < 0 || index >= static_cast<int>(tabs.size())) {
        Log::error("StoreTabs: no tab " + std::to_string(index));
        return;
    }
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]) tabs[i]->setActive(static_cast<int>(i) == index);
}

}  // namespace flume
