// What the page (and the browser test that drives it like a player) may ask the running game:
// where a control or an open ad's close control is on the screen, which scene is showing, where
// the on-screen controls hold an axis, what the store holds, whether a ride is running; and what
// the page tells the game (the phone turned sideways). Called from the page's script between
// frames; each text answer is valid until the next call.
#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "app/player/AdOverlay.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/VirtualInput.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "playflow/gameManager.h"

namespace {

std::string answer;

const char* rectAnswer(flume::Rect r, const flume::UiSystem& ui) {
    answer = std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
             std::to_string(r.height) + " " + std::to_string(ui.screenWidth()) + " " +
             std::to_string(ui.screenHeight());
    return answer.c_str();
}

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
    return rectAnswer(rt->screenRect(), ui);
}

// The close control of the open full-screen ad, in the same form; "" while no ad is open or its
// close control has not shown yet.
EMSCRIPTEN_KEEPALIVE const char* flume_ad_close_rect() {
    using namespace flume;
    answer.clear();
    const AdNetwork& ads = Engine::current().service<AdNetwork>();
    if (!AdOverlay::closeShown(ads, Time::realtimeAsDouble())) return answer.c_str();
    UiSystem& ui = UiSystem::current();
    return rectAnswer(AdOverlay::closeRect(ui.screenWidth(), ui.screenHeight()), ui);
}

EMSCRIPTEN_KEEPALIVE const char* flume_active_scene() {
    answer = flume::SceneManager::GetActiveScene().name();
    return answer.c_str();
}

// The value the on-screen controls give the virtual axis `name` (0 for one never set).
EMSCRIPTEN_KEEPALIVE float flume_axis(const char* name) {
    return flume::VirtualInput::AxisExists(name) ? flume::VirtualInput::GetAxis(name) : 0.0f;
}

// The stored integer, or `missing` when the key is absent.
EMSCRIPTEN_KEEPALIVE int flume_pref_int(const char* key, int missing) {
    return flume::PlayerPrefs::hasKey(key) ? flume::PlayerPrefs::getInt(key, missing) : missing;
}

// 1 while a ride runs: the rider is free in a level that is neither paused nor over. The page
// holds the screen awake only then.
EMSCRIPTEN_KEEPALIVE int flume_riding() {
    const flume::gameManager* level = flume::gameManager::instance.get();
    return level && level->IsGameStart && !level->IsPause && !level->isGameOver && !level->missionCompleted ? 1 : 0;
}

// The page can no longer be played as it is shown (a phone turned sideways behind the page's
// "turn upright" notice): the game hears what it hears of a hidden window, and a race pauses.
EMSCRIPTEN_KEEPALIVE void flume_page_hidden() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_HIDDEN;
    e.window.windowID = window ? SDL_GetWindowID(window) : 0;
    SDL_PushEvent(&e);
}

}  // extern "C"
