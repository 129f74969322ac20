#include "scenes/PersistentManagers.h"
#include "scenes/SceneBuilders.h"

namespace flume {

// The level's world and overlay come with the level builder.
void buildGamePlayScene(const SceneAssets& assets) { addPersistentManagers(assets); }

}  // namespace flume
