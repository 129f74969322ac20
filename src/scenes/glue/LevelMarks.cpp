/*
 * Ticks are worked out once, at start, while locks are compared with their buttons every frame.
 */
#include "scenes/glue/LevelMarks.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"

namespace flume {

namespace {
// Switches only on a change, so the check can run every frame without repeated setActive calls.
void show(const Ref<GameObject>& mark, bool on) {
    if (GameObject* go = mark.get(); go && go->activeSelf() != on) go->setActive(on);
}
}  // namespace

void LevelMarks::start() {
    const int S = PlayerPrefs::getInt(PrefKeys::SceneNumber);
    // Element 0 reads the key of level 1, element 1 that of level 2; only a stored 1 gives a tick.
    for (std::size_t i = 0; i < ticks.size(); ++i)
        show(ticks[i], PlayerPrefs::getInt(PrefKeys::levelUnlockKey(S, static_cast<int>(i) + 1)) == 1);
    update();
}

void LevelMarks::update() {
    for (std::size_t i = 0; i < levels.size() && i < locks.size(); ++i)
        if (Button* b = levels[i].get()) show(locks[i], !b->interactable());
}

}  // namespace flume
