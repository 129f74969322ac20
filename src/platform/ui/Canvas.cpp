#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/ui/UiSystem.h"

namespace flume {

float Canvas::scaleFactor() const {
    const UiSystem& ui = UiSystem::current();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float logW = std::log2(float(ui.screenWidth()) / referenceResolution.x);
    float logH = std::log2(float(ui.screenHeight()) / referenceResolution.y);
    return std::exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight));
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
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (g->getComponent<Canvas>()) return false;
    return true;
}

void Canvas::awake() { UiSystem::current().registerCanvas(this); }
void Canvas::onDestroy() { UiSystem::current().unregisterCanvas(this); }

}  // namespace flume
