/*
 * Hands a scene's name straight to the SceneManager, as a method a button can bind.
 */
#include "scenes/glue/SceneLink.h"

#include "platform/core/SceneManager.h"

namespace flume {

void SceneLink::LoadScene(const std::string& name) { SceneManager::LoadScene(name); }

}  // namespace flume
