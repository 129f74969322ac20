#pragma once
// Glides a UI panel into view: every time the panel is shown it jumps one screen width or height
// off towards its side and then covers a fixed share of the remaining way each frame, eased with
// smoothstep, towards its resting anchored position. CloseWindow sends a vertical panel's goal
// above the top of the screen for good. OpenWindow and CloseWindow may be bound to buttons.
//
// The share is per frame, not per second: the glide is faster at higher frame rates and only
// ever gets within floating-point precision of the goal.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "screens/SlideType.h"

namespace flume {

class UI_SlideIn : public Behaviour {
public:
    SlideType slideType = SlideType::FromBottom;

    // Shifts the current animated position one screen towards the side and shows it there; the
    // shift is from where the panel has got to, so reopening mid-glide starts from further out.
    void OpenWindow();
    // The goal's y becomes 1.25 screen heights; nothing else changes.
    void CloseWindow();

private:
    Ref<RectTransform> rectObject;
    Vector2 anchoredPosition;
    Vector2 startingPosition;

public:
    float smooth = 0;

private:
    [[maybe_unused]] Vector2 tempPosition;

protected:
    // Takes the panel's rectangle and its resting position. A panel without a RectTransform
    // keeps still: every step that would move it does nothing.
    void awake() override;
    void onEnable() override;
    void update() override;
};

}  // namespace flume
