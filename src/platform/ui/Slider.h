#pragma once
// A value in [minValue, maxValue], whole numbers only when wholeNumbers is set (rounded, halves
// to even). Every change of the value, from code or from a finger, notifies onValueChanged with
// the new value, after the slider holds it; setting the value it already has notifies nobody.
// A finger sets the value from its position along the slider's rectangle, on press and drag.
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/Selectable.h"

namespace flume {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    // Optional parts that follow the value: the fill's right (or top) anchor and the handle's
    // anchors are set to the normalised value.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    ActionList<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // These keep the value admissible and notify if that changes it.
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);

    // The value a finger at this screen point would set.
    float valueAt(Vector2 screenPoint) const;

protected:
    void awake() override;
    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;

private:
    float admissible(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace flume
