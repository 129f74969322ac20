#pragma once
// Lays a text out in a box as the UI's Text widget asks (font size in pixels, one of nine
// anchors, line spacing), wrapping at spaces to the box's width and breaking at line feeds, and
// adds its glyphs to a canvas. Lines taller than the box overflow it, centred on the anchor.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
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

    static void draw(GlCanvas& canvas, GlFont& font, const std::u32string& text, const Rect& box, const TextStyle& style);
};

}  // namespace flume::gl
