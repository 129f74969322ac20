#pragma once
// Small builders the scene files share: canvases, panels, labels, buttons bound by name, hold
// controls and sliders, laid out on the 1080 x 1920 portrait canvas. Every widget is an object of
// its own, named as scenarios and tests look for it.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector2.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/SlideType.h"

namespace flume::kit {

// Colours of the water park: bright, readable on phones.
namespace palette {
// A dialog's box is opaque: the buttons of the screen under it must not show through its own.
inline constexpr Color panel{0.05f, 0.32f, 0.55f, 1};
inline constexpr Color dim{0, 0, 0, 0.55f};
inline constexpr Color button{1.0f, 0.72f, 0.1f, 1};
inline constexpr Color buttonAlt{0.2f, 0.78f, 0.45f, 1};
inline constexpr Color danger{0.92f, 0.3f, 0.25f, 1};
inline constexpr Color text{1, 1, 1, 1};
inline constexpr Color darkText{0.1f, 0.15f, 0.25f, 1};
}  // namespace palette

// A screen-space canvas, root of its own object.
Canvas* canvas(const std::string& name, int sortingOrder = 0);

// A widget rectangle under `parent`: centre `pos` and `size` in canvas units relative to the
// anchor point `anchor` (fractions of the parent; (0.5, 0.5) is the centre).
RectTransform* rect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                    Vector2 anchor = {0.5f, 0.5f});
// Fills its parent.
RectTransform* fill(const std::string& name, Transform* parent);

Image* image(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color,
             Vector2 anchor = {0.5f, 0.5f});
// A full-screen panel (blocks what is under it), hidden or shown.
Image* panel(const std::string& name, Transform* parent, Color color = palette::dim, bool active = false);
// A message or confirmation panel over the whole screen, hidden: a box with `text` at its top;
// its buttons go into boxOf(panel).
GameObject* messagePanel(const std::string& name, Transform* parent, const std::string& text);
Transform* boxOf(GameObject* panel);
Text* messageTextOf(GameObject* panel);
Text* label(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& text,
            int fontSize = 56, Color color = palette::text, Vector2 anchor = {0.5f, 0.5f});

// The least side of a button, in canvas units: 44 points on a 360x640 phone (a third of a unit a
// point there), the least a fingertip hits without missing. A button asked smaller is made this.
inline constexpr float kFingertip = 132;

// A button with a caption, at least kFingertip a side; bind its click with button->onClick.bind(target, "Type.Handler", &Type::Handler, args...).
Button* button(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& caption,
               Color color = palette::button, Vector2 anchor = {0.5f, 0.5f});

template <class T, class... M, class... V>
Button* button(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& caption,
               T* target, std::string_view handler, void (T::*method)(M...), V... fixed) {
    Button* b = button(name, parent, pos, size, caption);
    b->onClick.bind(target, handler, method, fixed...);
    return b;
}

// A control held down by a finger: an image with an EventTrigger (bind its down and up).
EventTrigger* holdControl(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& caption,
                          Vector2 anchor = {0.5f, 0.5f});

// Makes the widget slide in from its side of the screen each time it is shown, arriving in about
// half a second.
void slideIn(RectTransform* widget, SlideType from);

// A slider: a bar with its fill and a knob at the value; `size` is the finger's target, the bar
// runs across its middle.
Slider* slider(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, float min, float max, float value);
// A volume slider in decibels from `minDb` (silence) to 0, with its value shown above its right end.
Slider* volumeSlider(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, float minDb);

}  // namespace flume::kit
