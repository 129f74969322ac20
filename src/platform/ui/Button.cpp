/*
 * Pointer clicks go through click(), so both obey the interactable check.
 */
#include "platform/ui/Button.h"

namespace flume {

bool Button::click() {
    if (!isInteractable()) return false;
    onClick.invoke();
    return true;
}

void Button::onPointerClick(const PointerEventData&) { click(); }

}  // namespace flume
