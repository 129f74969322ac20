/*
 * Passes a scene request on to the shared overlay, with this loader's times and colours, once it
 * is known that no load is running and that the scene exists.
 */
#include "platform/loading/LoadingScreenLoader.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/loading/LoadingOverlay.h"

namespace flume {

bool LoadingScreenLoader::isLoading() {
    // Uses find, not get, so that asking does not build an overlay.
    LoadingOverlay* o = LoadingOverlay::find();
    return o && o->busy();
}

void LoadingScreenLoader::LoadScene(const std::string& sceneName) {
    if (LoadingOverlay* o = LoadingOverlay::find(); o && o->busy()) {
        Log::info("Loading screen: already loading \"" + o->sceneName() + "\", ignored \"" + sceneName +
                  "\"");
        return;
    }
    // Checked before get and begin, so a wrong name neither creates the overlay nor leaves it
    // busy.
    if (!SceneManager::get().hasScene(sceneName)) {
        Log::error("Loading screen: no scene named \"" + sceneName + "\"");
        return;
    }
    LoadingOverlay::get().begin(sceneName, progressSeconds, fadeSeconds, backgroundColor, barColor);
}

}  // namespace flume
