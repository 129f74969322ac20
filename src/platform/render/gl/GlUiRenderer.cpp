#include "platform/render/gl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/GlText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace flume::gl {

namespace {

constexpr float kPi = 3.14159265f;

// Where a ray from `c` (inside or on the edge of `r`) at `angle` (radians, 0 along +x, counter-
// clockwise) leaves the rectangle.
Vector2 toEdge(const Rect& r, Vector2 c, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
    return {c.x + dx * t, c.y + dy * t};
}

// A pie from `centre`, starting at `start` radians and sweeping `sweep` (negative: clockwise). The
// angles are taken in the rectangle's own unit square, so a quarter of the sweep is a quarter of
// the area whatever the rectangle's shape.
std::vector<Vector2> pie(const Rect& r, Vector2 centre, float start, float sweep) {
    const Rect unit{0, 0, 1, 1};
    Vector2 c{(centre.x - r.x) / r.width, (centre.y - r.y) / r.height};
    auto toRect = [&](Vector2 p) { return Vector2{r.x + p.x * r.width, r.y + p.y * r.height}; };
    std::vector<Vector2> pts{centre};
    int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / (3 * kPi / 180))));
    for (int i = 0; i <= steps; ++i) pts.push_back(toRect(toEdge(unit, c, start + sweep * float(i) / float(steps))));
    return pts;
}

}  // namespace

std::vector<Vector2> GlUiRenderer::fillShape(const Image& image, const Rect& r) {
    std::vector<Vector2> full{{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    if (image.type != ImageType::Filled) return full;
    const float f = image.fillAmount();
    if (f <= 0) return {};
    if (f >= 1) return full;
    const int origin = image.fillOrigin;
    const float dir = image.fillClockwise ? -1.0f : 1.0f;
    switch (image.fillMethod) {
        case FillMethod::Horizontal: {
            float w = r.width * f;
            float x0 = origin == 1 ? r.xMax() - w : r.x;
            return {{x0, r.y}, {x0, r.yMax()}, {x0 + w, r.yMax()}, {x0 + w, r.y}};
        }
        case FillMethod::Vertical: {
            float h = r.height * f;
            float y0 = origin == 1 ? r.yMax() - h : r.y;
            return {{r.x, y0}, {r.x, y0 + h}, {r.xMax(), y0 + h}, {r.xMax(), y0}};
        }
        case FillMethod::Radial90: {
            // From a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. A clockwise
            // fill starts on the corner's edge with the larger angle.
            const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
            const float clockwiseStart[4] = {kPi / 2, 0, -kPi / 2, kPi};
            int o = std::clamp(origin, 0, 3);
            float s = image.fillClockwise ? clockwiseStart[o] : clockwiseStart[o] - kPi / 2;
            return pie(r, corners[o], s, dir * kPi / 2 * f);
        }
        case FillMethod::Radial180: {
            // From an edge's middle: 0 bottom, 1 left, 2 top, 3 right.
            const Vector2 mids[4] = {{r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
            const float clockwiseStart[4] = {kPi, kPi / 2, 0, -kPi / 2};
            int o = std::clamp(origin, 0, 3);
            float s = image.fillClockwise ? clockwiseStart[o] : clockwiseStart[o] - kPi;
            return pie(r, mids[o], s, dir * kPi * f);
        }
        case FillMethod::Radial360: {
            // From the centre, starting at 0 bottom, 1 right, 2 top, 3 left.
            const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
            return pie(r, r.center(), starts[std::clamp(origin, 0, 3)], dir * 2 * kPi * f);
        }
    }
    return full;
}

TextStyle GlUiRenderer::styleOf(const Text& text, float scale, Color color) {
    TextStyle style{float(text.fontSize) * scale, text.alignment, text.lineSpacing, color};
    if (text.bestFit) style.minPixelSize = float(std::min(text.bestFitMinSize, text.fontSize)) * scale;
    return style;
}

float GlUiRenderer::fittedSize(const Text& text, const std::u32string& codepoints, const Rect& r, const TextStyle& style) {
    if (style.minPixelSize <= 0) return style.pixelSize;
    Fit& f = fits_[&text];
    if (f.text != text.laidOutText() || f.width != r.width || f.height != r.height || f.most != style.pixelSize ||
        f.least != style.minPixelSize || f.spacing != style.lineSpacing) {
        f = {text.laidOutText(), r.width, r.height, style.pixelSize, style.minPixelSize, style.lineSpacing,
             GlText::fittedSize(font_, codepoints, r, style)};
    }
    return f.size;
}

void GlUiRenderer::draw(const std::vector<UiDrawItem>& items, std::size_t first, const std::vector<Veil>& laid) {
    // Keyed by the widget's address, which a later widget may reuse: harmless, as every input of
    // the fit is compared, but the map must not grow without end.
    if (fits_.size() > 1024) fits_.clear();
    UiSystem& ui = UiSystem::current();
    auto veil = laid.begin();
    for (std::size_t i = first; i < items.size(); ++i) {
        const UiDrawItem& item = items[i];
        while (veil != laid.end() && veil->index < i) ++veil;
        if (veil != laid.end() && veil->index == i) continue;
        if (!item.graphic) continue;
        Color c = UiCover::stateTint(item.graphic->color, item);
        c.a *= item.alpha;
        if (c.a <= 0.001f) continue;
        for (auto above = veil; above != laid.end(); ++above) {
            const Color& v = above->color;
            c = {c.r + (v.r - c.r) * v.a, c.g + (v.g - c.g) * v.a, c.b + (v.b - c.b) * v.a, c.a};
        }
        const Rect& r = item.screenRect;
        Canvas* canvas = item.graphic->canvas();
        float scale = canvas ? canvas->scaleFactor() : 1;
        if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
            if (text->text().empty()) continue;
            TextStyle style = styleOf(*text, scale, c);
            std::u32string codepoints = GlText::codepoints(std::u16string_view(text->laidOutText()));
            float size = fittedSize(*text, codepoints, r, style);
            TextLayout laid = GlText::layout(font_, codepoints, r, style, size);
            if (&text->laidOutText() != &text->text())  // being typed: the start of the whole
                laid = GlText::prefix(std::move(laid), GlText::codepoints(std::u16string_view(text->text())).size());
            GlText::draw(canvas_, font_, laid, c);
        } else if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
            // Panels that cover the screen keep square corners; everything smaller is rounded.
            bool screenSized = r.width >= float(ui.screenWidth()) * 0.98f;
            float radius = screenSized ? 0 : std::min(28 * scale, std::min(r.width, r.height) * 0.18f);
            std::vector<Vector2> shape = fillShape(*image, r);
            canvas_.polygon(shape, r, c, radius);
        }
    }
}

}  // namespace flume::gl
