/*
 * Animates through two positions: startingPosition is where the panel is now and anchoredPosition
 * is its goal. Both begin at the resting place; enabling the panel shifts the first away, and each
 * update closes part of the gap and writes it to the rectangle.
 */
#include "screens/UI_SlideIn.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/ui/Screen.h"

namespace flume {

// Has to run before OpenWindow, which returns early while rectObject is null.
void UI_SlideIn::awake() {
    rectObject = getComponent<RectTransform>();
    if (RectTransform* rt = rectObject.get()) startingPosition = anchoredPosition = rt->anchoredPosition;
}

void UI_SlideIn::onEnable() { OpenWindow(); }

void UI_SlideIn::OpenWindow() {
    RectTransform* rt = rectObject.get();
    if (!rt) return;
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    switch (slideType) {
        case SlideType::FromBottom:
            startingPosition.y -= height;
            break;
        case SlideType::FromTop:
            startingPosition.y += height;
            break;
        case SlideType::FromLeft:
            startingPosition.x -= width;
            break;
        case SlideType::FromRight:
            startingPosition.x += width;
            break;
    }
    rt->anchoredPosition = startingPosition;
}

void UI_SlideIn::CloseWindow() { anchoredPosition.y = static_cast<float>(Screen::height()) * 1.25f; }

void UI_SlideIn::update() {
    RectTransform* rt = rectObject.get();
    if (!rt) return;
    // A smooth of 0.25 gives about 0.156, so a gap of 100 shrinks to about 84 in one frame; 0
    // gives no movement.
    const float k = Mathf::SmoothStep01(smooth);
    // Only the slide axis eases, so a changed y goal does not move a horizontal panel.
    switch (slideType) {
        case SlideType::FromLeft:
        case SlideType::FromRight:
            startingPosition.x = startingPosition.x + (anchoredPosition.x - startingPosition.x) * k;
            break;
        case SlideType::FromBottom:
        case SlideType::FromTop:
            startingPosition.y = startingPosition.y + (anchoredPosition.y - startingPosition.y) * k;
            break;
    }
    rt->anchoredPosition = startingPosition;
}

}  // namespace flume
