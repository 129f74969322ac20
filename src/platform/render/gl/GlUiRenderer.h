#pragma once
// Draws the UI of the running engine, in UiSystem's drawing order: images as rounded rectangles
// with their fill (horizontal, vertical, radial), texts through the font, each at its widget's
// alpha (the canvas groups above it) and tinted by the state of the control it belongs to: greyed
// and faded while the control cannot be pressed, darker while a pointer holds it.
#include "platform/render/gl/GlCanvas.h"
#include "platform/render/gl/GlFont.h"

namespace flume {
class Image;
struct UiDrawItem;
}

namespace flume::gl {

class GlUiRenderer {
public:
    GlUiRenderer(GlCanvas& canvas, GlFont& font) : canvas_(canvas), font_(font) {}

    // Adds the UI to the canvas (the caller flushes); `width` × `height` is the screen.
    void draw(int width, int height);

    // A graphic's colour as the state of its control shows it (see the top of the file).
    static Color stateTint(Color c, const UiDrawItem& item);

    // The region of an image shown for its fill: a polygon inside `r` (empty when nothing shows).
    static std::vector<Vector2> fillShape(const Image& image, const Rect& r);

private:
    GlCanvas& canvas_;
    GlFont& font_;
};

}  // namespace flume::gl
