/*
 * Turns anchors, pivot and offsets into rectangles in canvas units and screen pixels. layout()
 * climbs the parents once to gather the rectangles and the topmost canvas, then canvasRectIn()
 * places each inside the one above it. rect(), canvasRect() and screenRect() all start from that
 * result, and nothing is cached, so every call walks the hierarchy again.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace flume {

RectTransform* RectTransform::create(std::string name, Transform* parent) {
    GameObject* go =
        parent ? GameObject::create(std::move(name), parent) : GameObject::create(std::move(name));
    return go->addComponent<RectTransform>();
}

void RectTransform::stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

namespace {
bool isRootCanvasObject(const GameObject& go) {
    Canvas* c = go.getComponent<Canvas>();
    return c && c->isRootCanvas();
}
}  // namespace

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The climb goes on past the first canvas: a later find overwrites an earlier one, so a nested
    // canvas yields to the topmost.
    for (GameObject* g = gameObject(); g; g = g->parentObject())
        if (Canvas* c = g->getComponent<Canvas>()) found = c;
    return found;
}

RectTransform* RectTransform::parentRect() const {
    if (isRootCanvasObject(*gameObject())) return nullptr;
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject()) {
        if (isRootCanvasObject(*g)) return nullptr;
        if (auto* r = g->getComponent<RectTransform>()) return r;
    }
    return nullptr;
}

Rect RectTransform::rect() const {
    Rect r = canvasRect();
    return {-r.width * pivot.x, -r.height * pivot.y, r.width, r.height};
}

std::pair<Canvas*, Rect> RectTransform::layout() const {
    // Laid out in parentRect()'s rectangle (or the canvas's), and that one the same way: one walk
    // up for the rectangles on the way and the root canvas (the topmost), then each rectangle in
    // its parent's from the top down.
    std::vector<const RectTransform*> chain;  // from this one up
    Canvas* root = nullptr;
    std::size_t below = 0;  // how many of the chain lie below the root canvas's object
    for (const GameObject* g = gameObject(); g; g = g->parentObject()) {
        Canvas* canvas = nullptr;
        // The starting object contributes this very component, even while it is being destroyed;
        // an ancestor contributes its first one that is not.
        const RectTransform* rect = g == gameObject() ? this : nullptr;
        for (const auto& c : g->components()) {
            if (c->isPendingDestroy()) continue;
            auto [cc, rc] = detail::componentCasts<Canvas, RectTransform>(c.get());
            if (!canvas) canvas = cc;
            if (!rect) rect = rc;
        }
        if (canvas) {
            root = canvas;
            // Taken before this object's own rectangle is pushed, so a RectTransform on the root
            // canvas's object is left out and the canvas area stands in for it.
            below = chain.size();
        }
        if (rect) chain.push_back(rect);
    }
    if (!root) return {nullptr, {}};
    Rect area = root->canvasRect();
    for (std::size_t i = below; i-- > 0;) area = chain[i]->canvasRectIn(area);
    return {root, area};
}

Rect RectTransform::canvasRect() const { return layout().second; }

// Across a 1080 wide area at x 0, anchors 0 to 1, pivot 0.5, no offset and sizeDelta.x -40 give
// width 1040 and a pivot point at 540, so the left edge is 540 - 520 = 20.
Rect RectTransform::canvasRectIn(Rect area) const {
    Vector2 lo{area.x + anchorMin.x * area.width, area.y + anchorMin.y * area.height};
    Vector2 hi{area.x + anchorMax.x * area.width, area.y + anchorMax.y * area.height};
    Vector2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    Vector2 pivotPoint{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                       lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
    auto [c, r] = layout();
    if (!c) return {};
    float s = c->scaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

}  // namespace flume
