#pragma once
// Lays a text out in a box as the UI's Text widget asks (font size in pixels, one of nine
// anchors, line spacing), wrapping at spaces to the box's width and breaking at line feeds, and
// adds its glyphs to a canvas. A style with a smaller minimum size shrinks the text, as little as
// it can, until its wrapped lines fit the box; lines taller or wider than the box overflow it,
// centred on the anchor. Layout needs only the font's measures (GlFont::open), so tests check
// what the renderer will draw without a GL context.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/gl/GlCanvas.h"
#include "platform/render/gl/GlFont.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace flume::gl {

struct TextStyle {
    float pixelSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    Color color = Color::white();
    // Below pixelSize: the size may shrink down to this so that the text fits its box.
    float minPixelSize = 0;
};

// Where a text's lines go.
struct TextLayout {
    float pixelSize = 0;  // the size drawn, after any shrinking
    bool fits = false;    // every line within the box's width, the block within its height
    std::vector<std::u32string> lines;
    std::vector<Vector2> origins;  // each line's pen position on its baseline
    std::vector<float> widths;
    Rect ink;  // the block: the widest line across, the first line's ascent to the last's descent
};

class GlText {
public:
    // The text's code points (UTF-16 surrogate pairs joined; a lone surrogate becomes U+FFFD).
    static std::u32string codepoints(std::u16string_view text);
    static std::u32string codepoints(std::string_view utf8);

    // The lines the text breaks into at `maxWidth` pixels (0: no wrapping).
    static std::vector<std::u32string> wrap(GlFont& font, const std::u32string& text, float pixelSize, float maxWidth);
    static float width(GlFont& font, std::u32string_view line, float pixelSize);
    static float lineHeight(const GlFont& font, float pixelSize, float lineSpacing = 1);

    // The size the style's text is drawn at in `box`: its pixelSize when the text fits there,
    // else the largest size down to minPixelSize at which it fits (minPixelSize when none does).
    static float fittedSize(GlFont& font, const std::u32string& text, const Rect& box, const TextStyle& style);
    // The text laid out at `pixelSize` (fittedSize's answer, or the style's own size).
    static TextLayout layout(GlFont& font, const std::u32string& text, const Rect& box, const TextStyle& style,
                             float pixelSize);
    static TextLayout layout(GlFont& font, const std::u32string& text, const Rect& box, const TextStyle& style) {
        return layout(font, text, box, style, fittedSize(font, text, box, style));
    }

    // The layout cut after the first `count` code points of the text it was made from: the lines
    // keep their places (the break that ended a line, a blank or a line feed, counts as one).
    static TextLayout prefix(TextLayout layout, std::size_t count);

    static void draw(GlCanvas& canvas, GlFont& font, const TextLayout& layout, Color color);
    static void draw(GlCanvas& canvas, GlFont& font, const std::u32string& text, const Rect& box, const TextStyle& style) {
        draw(canvas, font, layout(font, text, box, style), style.color);
    }
};

}  // namespace flume::gl
