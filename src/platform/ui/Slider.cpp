/*
 * Keeps a slider's value within its range and moves its fill and handle to match. Code and fingers
 * both end in set(), which stores the value, then the visuals, then notifies, so a listener sees a
 * consistent slider. A finger's position first goes through valueAt().
 */
#include "platform/ui/Slider.h"

#include "platform/core/Mathf.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace flume {

namespace {
bool horizontal(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft;
}
bool reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

float Slider::admissible(float v) const {
    v = Mathf::Clamp(v, min_, max_);
    return whole_ ? Mathf::Round(v) : v;
}

void Slider::set(float v, bool notify) {
    float next = admissible(v);
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }
void Slider::setNormalizedValue(float t) { setValue(Mathf::Lerp(min_, max_, t)); }

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
    updateVisuals();
}
void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
    // Needed even when the value stands, as set() then returns early: value 5 in 0..10 is at 0.5,
    // but at 0.25 once the maximum is 20.
    updateVisuals();
}
void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
}

float Slider::valueAt(Vector2 p) const {
    RectTransform* rt = rectTransform();
    // With no rectangle the current value comes back, and setting it changes nothing.
    if (!rt) return value_;
    Rect r = rt->screenRect();
    float t = horizontal(direction) ? (r.width > 0 ? (p.x - r.x) / r.width : 0)
                                    : (r.height > 0 ? (p.y - r.y) / r.height : 0);
    t = Mathf::Clamp01(t);
    // On a right-to-left slider with range 0..10, a finger a quarter of the way from the left
    // gives t = 0.75 and the value 7.5, or 8 with whole numbers.
    if (reversed(direction)) t = 1 - t;
    return admissible(min_ + (max_ - min_) * t);
}

void Slider::awake() { updateVisuals(); }

void Slider::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (isInteractable()) setValue(valueAt(e.position));
}

void Slider::onDrag(const PointerEventData& e) {
    if (isInteractable()) setValue(valueAt(e.position));
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    bool h = horizontal(direction);
    bool rev = reversed(direction);
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // The references pick the axis, so one branch serves horizontal and vertical sliders.
        // Reversed sliders move the lower anchor instead: at t = 0.25 the fill spans 0.75 to 1.
        float& start = h ? lo.x : lo.y;
        float& end = h ? hi.x : hi.y;
        if (rev)
            start = 1 - t;
        else
            end = t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = rev ? 1 - t : t;
        handle->anchorMin = h ? Vector2{at, 0} : Vector2{0, at};
        handle->anchorMax = h ? Vector2{at, 1} : Vector2{1, at};
    }
}

}  // namespace flume
