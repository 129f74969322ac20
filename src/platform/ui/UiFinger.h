#pragma once
// Uses the controls of the UI as a finger would, through hit testing: a tap at a button's centre,
// a finger held on a control and lifted, a slider touched at the point of a value; each found by
// the handler it is bound to (UiSystem's finding) or given. Scenarios, the keyboard's and pad's
// control mapper, the bot and tests press through it, so that what covers a control (a panel, an
// ad) blocks them as it would a person. One per engine: held fingers are kept between calls.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/UiActionResult.h"

namespace flume {

class Button;
class EventTrigger;
class GameObject;
class Slider;
class UiSystem;

class UiFinger : public EngineService {
public:
    static UiFinger& current();

    // As a finger would: down and up at the control's centre, through hit testing.
    UiActionResult pressAsFinger(Button* button);
    UiActionResult clickButton(std::string_view handler);  // tries every match; the best outcome
    // Puts a finger down on a control and keeps it there until releaseFinger (hold controls).
    UiActionResult holdAsFinger(GameObject* control);
    UiActionResult releaseFinger(GameObject* control);
    UiActionResult holdControl(std::string_view handler);
    // The same for a control found before (findPointerControl) by a caller that keeps it.
    UiActionResult holdControl(EventTrigger* control, std::string_view handler);
    UiActionResult releaseControl(std::string_view handler);
    // Whether the control held by `handler` is still pressed (not let go, nor cancelled).
    bool holding(std::string_view handler) const;
    // A finger down at the point of the slider for `value`, then up: the slider takes the value
    // (as the range admits it) and notifies as on a real touch.
    UiActionResult setSliderAsFinger(Slider* slider, float value);
    UiActionResult setSlider(std::string_view handler, float value);
    // Down and up at a screen point.
    void tapAt(Vector2 screenPoint);

private:
    struct Hold {
        Ref<GameObject> control;
        int finger = 0;
        std::string handler;
    };
    UiSystem& ui() const;
    // Whether a finger at `point` lands on `control`; `hit` is what hit testing found there.
    UiActionResult reachable(GameObject* control, const std::string& name, Vector2 point,
                             GameObject** hit = nullptr);
    // A new finger down at `point` on `hit`, which hit testing found there just now.
    void putDown(int finger, Vector2 point, GameObject* hit);
    UiActionResult holdAt(GameObject* control, const std::string& name, const std::string& handler);

    int nextFinger_ = 1000;
    std::vector<Hold> holds_;
};

}  // namespace flume
