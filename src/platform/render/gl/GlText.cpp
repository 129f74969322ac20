#include "platform/render/gl/GlText.h"

#include "platform/ui/TextEncoding.h"

namespace flume::gl {

std::u32string GlText::codepoints(std::u16string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            out.push_back(0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            out.push_back(0xFFFD);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::u32string GlText::codepoints(std::string_view utf8) { return codepoints(std::u16string_view(utf8ToUtf16(utf8))); }

float GlText::width(GlFont& font, std::u32string_view line, float pixelSize) {
    float w = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        w += font.glyph(line[i]).advance;
        if (i + 1 < line.size()) w += font.kerning(line[i], line[i + 1]);
    }
    return w * pixelSize / GlFont::kBaseSize;
}

float GlText::lineHeight(const GlFont& font, float pixelSize, float lineSpacing) {
    return (font.ascent() - font.descent() + font.lineGap()) * pixelSize / GlFont::kBaseSize * lineSpacing;
}

std::vector<std::u32string> GlText::wrap(GlFont& font, const std::u32string& text, float pixelSize, float maxWidth) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string paragraph = text.substr(start, end - start);
        if (maxWidth <= 0 || width(font, paragraph, pixelSize) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            // Greedy, word by word; a word wider than the box keeps a line of its own.
            std::u32string line;
            std::size_t i = 0;
            while (i < paragraph.size()) {
                std::size_t j = paragraph.find(U' ', i);
                if (j == std::u32string::npos) j = paragraph.size();
                std::u32string word = paragraph.substr(i, j - i);
                std::u32string candidate = line.empty() ? word : line + U' ' + word;
                if (!line.empty() && width(font, candidate, pixelSize) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                i = j + 1;
            }
            lines.push_back(line);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

void GlText::draw(GlCanvas& canvas, GlFont& font, const std::u32string& text, const Rect& box, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0 || style.color.a <= 0) return;
    const float px = style.pixelSize;
    const float k = px / GlFont::kBaseSize;
    std::vector<std::u32string> lines = wrap(font, text, px, box.width);
    const float lh = lineHeight(font, px, style.lineSpacing);
    // The block: the first line's ascent down to the last line's descent.
    const float blockHeight = lh * float(lines.size() - 1) + (font.ascent() - font.descent()) * k;
    int row = static_cast<int>(style.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    int col = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
    float top = row == 0 ? box.yMax() : row == 1 ? box.center().y + blockHeight * 0.5f : box.y + blockHeight;
    float baseline = top - font.ascent() * k;
    for (const std::u32string& line : lines) {
        float w = width(font, line, px);
        float x = col == 0 ? box.x : col == 1 ? box.center().x - w * 0.5f : box.xMax() - w;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const GlFont::Glyph& g = font.glyph(line[i]);
            if (g.visible)
                canvas.glyph({x + g.x0 * k, baseline + g.y0 * k, (g.x1 - g.x0) * k, (g.y1 - g.y0) * k}, g.u0, g.v0, g.u1, g.v1,
                             style.color);
            x += g.advance * k;
            if (i + 1 < line.size()) x += font.kerning(line[i], line[i + 1]) * k;
        }
        baseline -= lh;
    }
}

}  // namespace flume::gl
