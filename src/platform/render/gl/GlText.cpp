/*
 * Text becomes code points, is broken into lines, and each line gets a pen position from which its
 * glyphs are put on the canvas. Measuring, wrapping, fitting and drawing all use the font's
 * measures at kBaseSize, scaled to the pixel size. Fitting wraps the text again at each size it
 * tries, and layout then repeats the wrap at the chosen size. The functions keep no state of their
 * own between calls; what passes from one step to the next is the TextLayout.
 */
#include "platform/render/gl/GlText.h"

#include <algorithm>

#include "platform/ui/TextEncoding.h"

namespace flume::gl {

std::u32string GlText::codepoints(std::u16string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i below keeps the second half from being read again as a lone
            // surrogate.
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

// Sums advances, with kerning only between neighbours, and scales once at the end. draw moves its
// pen by the same sum, so the two must change together or alignment drifts.
float GlText::width(GlFont& font, std::u32string_view line, float pixelSize) {
    float w = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        w += font.advance(line[i]);
        if (i + 1 < line.size()) w += font.kerning(line[i], line[i + 1]);
    }
    return w * pixelSize / GlFont::kBaseSize;
}

float GlText::lineHeight(const GlFont& font, float pixelSize, float lineSpacing) {
    return (font.ascent() - font.descent() + font.lineGap()) * pixelSize / GlFont::kBaseSize * lineSpacing;
}

// Returns at least one line, which blockHeight relies on: an empty text gives one empty line, and
// a text ending in a line feed gives an empty last line.
std::vector<std::u32string> GlText::wrap(GlFont& font, const std::u32string& text, float pixelSize, float maxWidth) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string paragraph = text.substr(start, end - start);
        // A paragraph that fits is kept whole, with its blanks as they are.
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
                // The test for an empty line lets an overlong word in, instead of pushing an empty
                // line before it. If "aa bb" fits but "aa bb cc" does not, the lines are "aa bb"
                // and "cc".
                if (!line.empty() && width(font, candidate, pixelSize) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                i = j + 1;
            }
            // The loop pushes a line only when the next word overflows it, so the last one is
            // still pending here.
            lines.push_back(line);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

namespace {

// A little slack for rounding: a line measured exactly as wide as its box fits it.
constexpr float kSlack = 0.01f;

// Counts the step between baselines once fewer than the lines, then one bare ascent to descent:
// three lines with a step of 24 and a glyph height of 20 take 2 * 24 + 20 = 68. The count must be
// at least 1, as the subtraction is unsigned.
float blockHeight(const GlFont& font, std::size_t lines, float pixelSize, float lineSpacing) {
    const float k = pixelSize / GlFont::kBaseSize;
    return GlText::lineHeight(font, pixelSize, lineSpacing) * float(lines - 1) + (font.ascent() - font.descent()) * k;
}

bool fitsAt(GlFont& font, const std::u32string& text, const Rect& box, float lineSpacing, float px) {
    std::vector<std::u32string> lines = GlText::wrap(font, text, px, box.width);
    if (blockHeight(font, lines.size(), px, lineSpacing) > box.height + kSlack * px) return false;
    // Wrapping already keeps lines of several words within a box of positive width, so this
    // catches single words that are too wide.
    for (const std::u32string& line : lines)
        if (GlText::width(font, line, px) > box.width + kSlack * px) return false;
    return true;
}

}  // namespace

// Shrinking is off when the minimum is zero or not below the style's size; the text then keeps
// that size whether it fits or not.
float GlText::fittedSize(GlFont& font, const std::u32string& text, const Rect& box, const TextStyle& style) {
    const float most = style.pixelSize;
    if (style.minPixelSize <= 0 || style.minPixelSize >= most || text.empty()) return most;
    if (fitsAt(font, text, box, style.lineSpacing, most)) return most;
    // Wrapping makes fitting step-wise, not smooth: halve the range a dozen times, keeping the
    // largest size seen to fit (a twentieth of a pixel on the game's sizes).
    float lo = style.minPixelSize, hi = most;
    // From here on lo is a size that fits and hi one that does not, and each halving keeps it so.
    // Between 10 and 30 the first try is 20; if that fits, the next is 25. Returning lo therefore
    // gives a size that was tested.
    if (!fitsAt(font, text, box, style.lineSpacing, lo)) return lo;
    for (int i = 0; i < 12; ++i) {
        float mid = (lo + hi) * 0.5f;
        (fitsAt(font, text, box, style.lineSpacing, mid) ? lo : hi) = mid;
    }
    return lo;
}

TextLayout GlText::layout(GlFont& font, const std::u32string& text, const Rect& box, const TextStyle& style,
                          float px) {
    TextLayout out;
    out.pixelSize = px;
    if (text.empty() || px <= 0) return out;
    const float k = px / GlFont::kBaseSize;
    out.lines = wrap(font, text, px, box.width);
    const float lh = lineHeight(font, px, style.lineSpacing);
    // The block: the first line's ascent down to the last line's descent.
    const float height = blockHeight(font, out.lines.size(), px, style.lineSpacing);
    // Relies on the anchors being numbered row by row from the upper left: 5 gives row 1, column
    // 2, the middle right.
    int row = static_cast<int>(style.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    int col = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
    // y grows upwards. In a box from 0 to 100, a block 40 high has its top at 100, 70 or 40 for
    // upper, middle and lower.
    float top = row == 0 ? box.yMax() : row == 1 ? box.center().y + height * 0.5f : box.y + height;
    float baseline = top - font.ascent() * k;
    float left = 1e30f, right = -1e30f;
    // Uses the same slack as fitsAt, so a size accepted there is also reported as fitting here.
    out.fits = height <= box.height + kSlack * px;
    for (const std::u32string& line : out.lines) {
        float w = width(font, line, px);
        float x = col == 0 ? box.x : col == 1 ? box.center().x - w * 0.5f : box.xMax() - w;
        out.origins.push_back({x, baseline});
        out.widths.push_back(w);
        left = std::min(left, x);
        right = std::max(right, x + w);
        if (w > box.width + kSlack * px) out.fits = false;
        baseline -= lh;
    }
    // The rectangle starts at its lower left corner, hence top - height.
    out.ink = {left, top - height, right - left, height};
    return out;
}

// Works on its own copy. Origins, widths and ink stay those of the full lines, so a centred line
// does not shift as more of it is shown.
TextLayout GlText::prefix(TextLayout layout, std::size_t count) {
    std::size_t kept = 0;
    while (kept < layout.lines.size() && count > 0) {
        std::u32string& line = layout.lines[kept++];
        if (count < line.size()) line.resize(count);
        // The extra one is the break after the line. With lines "ab" and "cd" and a count of 4,
        // the first takes 3 and the second is cut to "c".
        count -= std::min(count, line.size() + 1);
    }
    layout.lines.resize(kept);
    layout.origins.resize(kept);
    layout.widths.resize(kept);
    return layout;
}

void GlText::draw(GlCanvas& canvas, GlFont& font, const TextLayout& layout, Color color) {
    if (layout.lines.empty() || color.a <= 0) return;
    const float k = layout.pixelSize / GlFont::kBaseSize;
    for (std::size_t n = 0; n < layout.lines.size(); ++n) {
        const std::u32string& line = layout.lines[n];
        float x = layout.origins[n].x, baseline = layout.origins[n].y;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const GlFont::Glyph& g = font.glyph(line[i]);
            if (g.visible)
                canvas.glyph({x + g.x0 * k, baseline + g.y0 * k, (g.x1 - g.x0) * k, (g.y1 - g.y0) * k}, g.u0, g.v0, g.u1, g.v1,
                             color);
            // Glyphs that are not visible, such as a blank, still move the pen.
            x += g.advance * k;
            if (i + 1 < line.size()) x += font.kerning(line[i], line[i + 1]) * k;
        }
    }
}

}  // namespace flume::gl
