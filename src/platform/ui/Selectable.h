#pragma once
// Base of the controls a finger uses (buttons, sliders). A control catches pointers over its own
// rectangle even without a graphic. It reacts only while isInteractable(): its own flag and
// every canvas group above it allow interaction, and it is active and enabled.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace flume {

class Graphic;
class RectTransform;

class Selectable : public Behaviour {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool isInteractable() const;
    // Held down by a pointer that went down on it and has not been released.
    bool isPressed() const { return pressedBy_ != 0; }

    RectTransform* rectTransform() const;

protected:
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onDisable() override;

private:
    bool interactable_ = true;
    int pressedBy_ = 0;  // number of pointers holding it
};

}  // namespace flume
