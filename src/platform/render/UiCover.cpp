#include "platform/render/UiCover.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace flume {

Color UiCover::stateTint(Color c, const UiDrawItem& item) {
    if (item.dimmed) {
        // Greyed and faded: a control that cannot be pressed, with its caption and icons.
        float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        auto toGrey = [grey](float v) { return (v + (grey - v) * 0.7f) * 0.85f; };
        return {toGrey(c.r), toGrey(c.g), toGrey(c.b), c.a * 0.55f};
    }
    if (item.held) {
        // Darker and more opaque while a finger holds it, so that a see-through turn control
        // shows it is held as plainly as a solid button.
        return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a + (1 - c.a) * 0.5f};
    }
    return c;
}

namespace {

// The colour, as drawn, of an image shown whole (not part-filled) across `width` columns, and from
// row 0 to `height` when `height` is given; none for anything else.
std::optional<Color> wholeImageAcross(const UiDrawItem& item, int width, std::optional<int> height = std::nullopt) {
    auto* image = dynamic_cast<const Image*>(item.graphic);
    if (!image || (image->type == ImageType::Filled && image->fillAmount() < 1)) return std::nullopt;
    const Rect& r = item.screenRect;
    if (r.x > 0 || r.xMax() < float(width)) return std::nullopt;
    if (height && (r.y > 0 || r.yMax() < float(*height))) return std::nullopt;
    Color c = UiCover::stateTint(image->color, item);
    c.a *= item.alpha;
    return c;
}

}  // namespace

std::size_t UiCover::coveringItem(const std::vector<UiDrawItem>& items, int width, int height) {
    for (std::size_t i = items.size(); i-- > 0;) {
        const std::optional<Color> c = wholeImageAcross(items[i], width, height);
        if (c && c->a >= 0.999f) return i;
    }
    return items.size();
}

std::vector<Veil> UiCover::veils(const std::vector<UiDrawItem>& items, int width, int height) {
    std::vector<Veil> found;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::optional<Color> c = wholeImageAcross(items[i], width, height);
        if (c && c->a > 0.001f && c->a < 0.999f) found.push_back({i, *c});
    }
    return found;
}

Rows UiCover::openRows(const std::vector<UiDrawItem>& items, int width, int height) {
    int bottom = 0, top = height;
    // Bars may rest on each other (a bar on top of the bottom bar): look again until none is added.
    for (bool grew = true; grew && bottom < top;) {
        grew = false;
        for (const UiDrawItem& item : items) {
            const std::optional<Color> c = wholeImageAcross(item, width);
            if (!c || c->a < 0.999f) continue;
            const Rect& r = item.screenRect;
            // A full-width image has square corners; its edge rows are partly see-through, so
            // only the rows wholly inside it count.
            if (r.y <= float(bottom) && r.yMax() > float(bottom) + 1) {
                bottom = std::min(top, static_cast<int>(std::floor(r.yMax())));
                grew = true;
            }
            if (r.yMax() >= float(top) && r.y < float(top) - 1) {
                top = std::max(bottom, static_cast<int>(std::ceil(r.y)));
                grew = true;
            }
        }
    }
    return {bottom, top};
}

}  // namespace flume
