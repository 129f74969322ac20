/*
 * Builds the loading screen once and plays each load on it. begin marks the overlay busy, shows it
 * and starts the run coroutine, which fills the bar, requests the scene, waits for it to be drawn
 * and fades out. When the routine ends it clears busy_ and sets hide_, and lateUpdate then
 * deactivates the object.
 */
#include "platform/loading/LoadingOverlay.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace flume {

// Looks through the persistent scene instead of keeping a static pointer, so the result belongs to
// the current engine. An overlay about to be destroyed is passed over, and get then builds a new
// one.
LoadingOverlay* LoadingOverlay::find() {
    for (auto& go : Engine::current().scenes().persistentScene().objects()) {
        if (go->isPendingDestroy()) continue;
        if (auto* o = go->getComponent<LoadingOverlay>()) return o;
    }
    return nullptr;
}

LoadingOverlay& LoadingOverlay::get() {
    if (LoadingOverlay* o = find()) return *o;
    GameObject* root = GameObject::create("LoadingScreen");
    root->dontDestroyOnLoad();
    root->addComponent<Canvas>()->sortingOrder = kSortingOrder;
    CanvasGroup* group = root->addComponent<CanvasGroup>();
    LoadingOverlay* overlay = root->addComponent<LoadingOverlay>();
    overlay->group = group;

    RectTransform* bg = RectTransform::create("Background", root->transform());
    bg->stretch();
    overlay->background = bg->gameObject()->addComponent<Image>();

    // A bar across the lower part of the screen, filling from the left.
    RectTransform* barRect = RectTransform::create("ProgressBar", root->transform());
    barRect->anchorMin = {0.1f, 0.2f};
    barRect->anchorMax = {0.9f, 0.2f};
    barRect->sizeDelta = {0, 40};
    Image* bar = barRect->gameObject()->addComponent<Image>();
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->raycastTarget = false;
    bar->setFillAmount(0);
    overlay->bar = bar;

    root->setActive(false);
    return *overlay;
}

bool LoadingOverlay::begin(const std::string& sceneName, float progressSeconds, float fadeSeconds, Color bg,
                           Color barColor) {
    // Tested before anything is changed, so a refused call leaves the running load's name, colours
    // and bar as they are.
    if (busy_) return false;
    busy_ = true;
    // A load may start after the last routine ended but before lateUpdate; a hide_ left set would
    // then switch off the new load's screen.
    hide_ = false;
    scene_ = sceneName;
    if (Image* b = background.get()) b->color = bg;
    if (Image* b = bar.get()) {
        b->color = barColor;
        b->setFillAmount(0);
    }
    if (CanvasGroup* g = group.get()) g->setAlpha(1);
    gameObject()->setActive(true);
    startCoroutine(run(sceneName, progressSeconds, fadeSeconds));
    return true;
}

float LoadingOverlay::progress() const {
    Image* b = bar.get();
    return b ? b->fillAmount() : 0;
}

float LoadingOverlay::alpha() const {
    CanvasGroup* g = group.get();
    // An inactive overlay counts as 0, whatever alpha its group still holds.
    return g && gameObject()->activeInHierarchy() ? g->alpha() : 0;
}

// The name is taken by value so that the coroutine owns a copy; a reference could outlive the
// caller's string across the waits.
Routine LoadingOverlay::run(std::string sceneName, float progressSeconds, float fadeSeconds) {
    // The bar fills on real time, so that a paused game (time scale 0) loads all the same.
    float elapsed = 0;
    // With 0.5 seconds and frames of 0.25 the bar shows 0, then 0.5, and the line after the loop
    // sets the full 1. A duration of 0 or less skips the loop and so the division.
    while (elapsed < progressSeconds) {
        if (Image* b = bar.get()) b->setFillAmount(elapsed / progressSeconds);
        co_await NextFrame{};
        elapsed += Time::unscaledDeltaTime();
    }
    if (Image* b = bar.get()) b->setFillAmount(1);

    SceneManager::get().loadScene(sceneName);  // replaced at the end of this frame
    co_await NextFrame{};                      // the new scene's first frame...
    co_await NextFrame{};                      // ...has been drawn behind the overlay

    float faded = 0;
    // Same scheme downwards: 0.25 seconds in frames of 0.125 gives alpha 1, 0.5, and then 0 after
    // the loop.
    while (faded < fadeSeconds) {
        if (CanvasGroup* g = group.get()) g->setAlpha(1 - faded / fadeSeconds);
        co_await NextFrame{};
        faded += Time::unscaledDeltaTime();
    }
    if (CanvasGroup* g = group.get()) g->setAlpha(0);
    busy_ = false;
    hide_ = true;
}

void LoadingOverlay::lateUpdate() {
    if (!hide_) return;
    hide_ = false;
    gameObject()->setActive(false);
}

}  // namespace flume
