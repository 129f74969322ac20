/*
 * Offers the back key to the buttons in list order, skipping hidden or destroyed ones, and stops
 * at the first that accepts.
 */
#include "scenes/glue/BackKey.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiFinger.h"

namespace flume {

void BackKey::update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    for (const Ref<Button>& b : buttons) {
        if (!b || !b->gameObject()->activeInHierarchy()) continue;
        if (UiFinger::current().pressAsFinger(b.get())) return;
    }
}

}  // namespace flume
