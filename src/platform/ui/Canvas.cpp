/*
 * Derives a canvas's scale and areas from the UI system's current screen size on each call, so a
 * new size needs no update here. The canvas registers with that system on awake and leaves it on
 * destruction.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/ui/UiSystem.h"

namespace flume {

float Canvas::scaleFactor() const {
    const UiSystem& ui = UiSystem::current();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float byWidth = float(ui.screenWidth()) / referenceResolution.x;
    const float byHeight = float(ui.screenHeight()) / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    // Blending logarithms makes ratios of 2 and 0.5 cancel out to 1 at the halfway setting, where
    // a plain average would give 1.25.
    return std::exp2(Mathf::Lerp(std::log2(byWidth), std::log2(byHeight), matchWidthOrHeight));
}

Rect Canvas::canvasRect() const {
    const UiSystem& ui = UiSystem::current();
    float s = scaleFactor();
    return {0, 0, float(ui.screenWidth()) / s, float(ui.screenHeight()) / s};
}

Rect Canvas::screenRect() const {
    const UiSystem& ui = UiSystem::current();
    return {0, 0, float(ui.screenWidth()), float(ui.screenHeight())};
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself.
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (g->getComponent<Canvas>()) return false;
    return true;
}

void Canvas::awake() { UiSystem::current().registerCanvas(this); }
void Canvas::onDestroy() { UiSystem::current().unregisterCanvas(this); }

}  // namespace flume
