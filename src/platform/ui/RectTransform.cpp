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

Rect RectTransform::canvasRect() const {
    Canvas* c = canvas();
    if (!c) return {};
    GameObject* top = c->gameObject();  // the root canvas's object
    if (gameObject() == top) return c->canvasRect();
    // Laid out in parentRect()'s rectangle (or the canvas's), and that one the same way: one walk
    // up to the root canvas, then each rectangle in its parent's from the top down.
    std::vector<const RectTransform*> chain{this};
    for (GameObject* g = gameObject()->parentObject(); g != top; g = g->parentObject())
        if (auto* r = g->getComponent<RectTransform>()) chain.push_back(r);
    Rect area = c->canvasRect();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) area = (*it)->canvasRectIn(area);
    return area;
}

Rect RectTransform::canvasRectIn(Rect area) const {
    Vector2 lo{area.x + anchorMin.x * area.width, area.y + anchorMin.y * area.height};
    Vector2 hi{area.x + anchorMax.x * area.width, area.y + anchorMax.y * area.height};
    Vector2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    Vector2 pivotPoint{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                       lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
    Canvas* c = canvas();
    if (!c) return {};
    Rect r = canvasRect();
    float s = c->scaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

}  // namespace flume
