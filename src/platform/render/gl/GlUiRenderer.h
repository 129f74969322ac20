#pragma once
// Draws the UI of the running engine, in UiSystem's drawing order: images as rounded rectangles
// with their fill (horizontal, vertical, radial), texts through the font, each at its widget's
// alpha (the canvas groups above it) and, for controls, tinted by their state as buttons are:
// darker while pressed, faded while not interactable.
#include "platform/render/gl/GlCanvas.h"
#include "platform/render/gl/GlFont.h"

namespace flume {
class Image;
}

namespace flume::gl {

class GlUiRenderer {
public:
    GlUiRenderer(GlCanvas& canvas, GlFont& font) : canvas_(canvas), font_(font) {}

    // Adds the UI to the canvas (the caller flushes); `width` × `height` is the screen.
    void draw(int width, int height);

    // The region of an image shown for its fill: a polygon inside `r` (empty when nothing shows).
    static std::vector<Vector2> fillShape(const Image& image, const Rect& r);

private:
    GlCanvas& canvas_;
    GlFont& font_;
};

}  // namespace flume::gl
