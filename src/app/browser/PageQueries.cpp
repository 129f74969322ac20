// What the page (and the browser test that drives it like a player) may ask the running game:
// where a control is on the screen, which scene is showing, what the store holds. Called from
// the page's script between frames; each answer is a short text, valid until the next call.
#include <emscripten.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {

std::string answer;

}  // namespace

extern "C" {

// "x y width height screenWidth screenHeight" in screen pixels, y up from the bottom, of the
// active control bound to `handler` (a button, else a held control such as a turn control);
// "" when none is showing.
EMSCRIPTEN_KEEPALIVE const char* flume_control_rect(const char* handler) {
    using namespace flume;
    answer.clear();
    UiSystem& ui = UiSystem::current();
    RectTransform* rt = nullptr;
    if (Button* b = ui.findButton(handler); b && b->isActiveAndEnabled())
        rt = b->rectTransform();
    else if (EventTrigger* t = ui.findPointerControl(handler))
        rt = t->gameObject()->getComponent<RectTransform>();
    if (!rt) return answer.c_str();
    Rect r = rt->screenRect();
    answer = std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
             std::to_string(r.height) + " " + std::to_string(ui.screenWidth()) + " " +
             std::to_string(ui.screenHeight());
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* flume_active_scene() {
    answer = flume::SceneManager::GetActiveScene().name();
    return answer.c_str();
}

// The stored integer, or `missing` when the key is absent.
EMSCRIPTEN_KEEPALIVE int flume_pref_int(const char* key, int missing) {
    return flume::PlayerPrefs::hasKey(key) ? flume::PlayerPrefs::getInt(key, missing) : missing;
}

}  // extern "C"
