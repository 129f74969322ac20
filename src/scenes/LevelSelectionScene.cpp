/*
 * Builds the level selection as a scene of its own: the managers and a camera first, then one
 * canvas whose panel also carries the level controller, its loading screen, the music cue and the
 * scene link.
 */
#include "frontend/levelManager1.h"
#include "platform/loading/LoadingScreenLoader.h"
#include "scenes/LevelList.h"
#include "scenes/PersistentManagers.h"
#include "assets/SceneAssets.h"
#include "scenes/SceneBuilders.h"
#include "scenes/glue/SceneLink.h"
#include "scenes/glue/MusicCue.h"
#include "scenes/kit/SceneKit.h"

namespace flume {

void buildLevelSelectionScene(const SceneAssets& assets) {
    addPersistentManagers(assets);
    addMenuCamera();
    Canvas* canvas = kit::canvas("LevelSelectionCanvas");
    Image* list = kit::panel("LevelListScreen", canvas->transform(), Color{0.04f, 0.45f, 0.75f, 1}, true);
    auto* levels = list->gameObject()->addComponent<levelManager1>();
    levels->Loading = list->gameObject()->addComponent<LoadingScreenLoader>();
    list->gameObject()->addComponent<MusicCue>()->place = SoundsLocation::LevelSelection;
    // Comes after the controller is made, because the level buttons are bound to it.
    addLevelList(levels, assets.content->data);
    Button* back = kit::button("LevelsBackButton", list->transform(), LevelListLayout::kBackButton, LevelListLayout::kBackSize,
                               "BACK", kit::palette::button);
    // Back loads a scene here, as this one has no menu controller to switch screens.
    back->onClick.bind(list->gameObject()->addComponent<SceneLink>(), "SceneLink.LoadScene", &SceneLink::LoadScene,
                       std::string("MainMenu"));
}

}  // namespace flume
