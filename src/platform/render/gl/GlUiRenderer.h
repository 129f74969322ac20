#pragma once
// Draws the UI of the running engine, in UiSystem's drawing order: images as rounded rectangles
// with their fill (horizontal, vertical, radial), texts through the font, each at its widget's
// alpha (the canvas groups above it) and tinted by the state of the control it belongs to: greyed
// and faded while the control cannot be pressed, darker while a pointer holds it.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/UiCover.h"
#include "platform/render/gl/GlCanvas.h"
#include "platform/render/gl/GlFont.h"
#include "platform/render/gl/GlText.h"

namespace flume {
class Image;
class Text;
struct UiDrawItem;
}

namespace flume::gl {

class GlUiRenderer {
public:
    GlUiRenderer(GlCanvas& canvas, GlFont& font) : canvas_(canvas), font_(font) {}

    // Adds the UI's items from `first` on to the canvas (the caller flushes). `laid` are veils
    // already laid over the scene: they are not drawn, and what lies under them is drawn veiled
    // (UiCover.h).
    void draw(const std::vector<UiDrawItem>& items, std::size_t first = 0, const std::vector<Veil>& laid = {});
    // The region of an image shown for its fill: a polygon inside `r` (empty when nothing shows).
    static std::vector<Vector2> fillShape(const Image& image, const Rect& r);

    // The style a Text is drawn with, in `color`, on a canvas of `scale` pixels per unit.
    static TextStyle styleOf(const Text& text, float scale, Color color);

private:
    // A text's fitted size, kept while its text, box and sizes stay the same: fitting lays the
    // text out a dozen times.
    struct Fit {
        std::u16string text;
        float width, height, most, least, spacing;
        float size;
    };
    float fittedSize(const Text& text, const std::u32string& codepoints, const Rect& r, const TextStyle& style);

    GlCanvas& canvas_;
    GlFont& font_;
    std::unordered_map<const Text*, Fit> fits_;
};

}  // namespace flume::gl
