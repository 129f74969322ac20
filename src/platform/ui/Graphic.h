#pragma once
// A drawn widget (an image or a text). It takes part in drawing and hit testing while it is
// enabled, its object is active, carries a RectTransform (RectTransform::create makes such an
// object) and lies under a canvas; raycastTarget false lets pointers pass through it.
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace flume {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
};

}  // namespace flume
