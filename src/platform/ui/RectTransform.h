#pragma once
// The layout of a widget, beside its object's Transform. Its rectangle is placed inside the
// rectangle of the nearest ancestor that has a RectTransform (or the canvas, for the widgets
// right under it): anchorMin/anchorMax pick a region of the parent's rectangle (fractions), the
// size is that region's size plus sizeDelta, and the point `pivot` (a fraction of the widget's
// own size) sits at the anchors' pivot-weighted point plus anchoredPosition. All values are in
// canvas units, y up. Transform scale and rotation are not applied to widgets.
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace flume {

class Canvas;
class Transform;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // A new object, child of `parent` (or a root), carrying a RectTransform.
    static RectTransform* create(std::string name, Transform* parent = nullptr);
    // Fills the parent's rectangle: anchors 0..1, no offset.
    void stretch();

    // The rectangle relative to the pivot, in canvas units (its x, y are -size × pivot).
    Rect rect() const;
    // The rectangle in canvas units from the canvas's lower-left corner.
    Rect canvasRect() const;
    // The same, laid out in `area`: the canvas rectangle of its parent (parentRect(), or the canvas).
    Rect canvasRectIn(Rect area) const;
    // The rectangle in screen pixels; the empty rectangle when it is under no canvas.
    Rect screenRect() const;
    // The root canvas above this widget (its own object included), or null.
    Canvas* canvas() const;
    // The nearest RectTransform above this one, below the canvas; null when right under it.
    RectTransform* parentRect() const;

private:
    // The root canvas and canvasRect(); no canvas (and the empty rectangle) under none.
    std::pair<Canvas*, Rect> layout() const;
};

}  // namespace flume
