/*
 * Counts the pointers holding a control, so that with two fingers down it stays pressed until both
 * lift.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace flume {

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::allowsInteraction(*gameObject());
}

RectTransform* Selectable::rectTransform() const { return getComponent<RectTransform>(); }

void Selectable::onPointerDown(const PointerEventData&) {
    if (isInteractable()) ++pressedBy_;
}

void Selectable::onPointerUp(const PointerEventData&) {
    // A press refused while not interactable was never counted, so its release must not go below
    // zero.
    if (pressedBy_ > 0) --pressedBy_;
}

// A disabled control is not sent the release, so the count is cleared here.
void Selectable::onDisable() { pressedBy_ = 0; }

}  // namespace flume
