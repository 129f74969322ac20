#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace flume {

namespace {

using PointerCall = void (*)(Behaviour&, const PointerEventData&);

// What a node of the UI tree inherits: its canvas groups' effect, and its layout: the canvas
// rectangle it is laid out in (its own, once it has a RectTransform) and the root canvas's scale.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    Rect rect;
    float scale = 1;
    // Under (or at) a control that cannot be pressed, and under (or at) what a pointer holds.
    bool dimmed = false;
    // Both flags pass down the branch, so a label or icon inside a button is marked along with the
    // button.
    bool held = false;
    // Borrowed from visitCanvases(), whose local vector outlives the walk.
    const std::vector<const GameObject*>* pressed = nullptr;  // what the pointers hold
};

// One node as a visit sees it: the object, what it inherits, and its own canvas and layout parts.
struct UiNode {
    GameObject& object;
    const GroupState& state;
    Canvas* canvas;
    RectTransform* rect;
};

Rect scaled(Rect r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

// The parts of an object that every pass over the tree needs, from one look at its components.
struct NodeParts {
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    Selectable* control = nullptr;  // the last enabled one
    bool grouped = false;           // carries a canvas group
    bool drawn = false;             // carries an enabled graphic
    bool catches = false;           // carries an enabled graphic that is a raycast target
};

NodeParts partsOf(const GameObject& go) {
    NodeParts p;
    for (const auto& c : go.components()) {
        if (c->isPendingDestroy()) continue;
        auto [canvas, rect, sel, group, g] =
            detail::componentCasts<Canvas, RectTransform, Selectable, CanvasGroup, Graphic>(c.get());
        if (!p.canvas) p.canvas = canvas;
        if (!p.rect) p.rect = rect;
        if (sel && sel->enabled()) p.control = sel;
        p.grouped = p.grouped || group;
        if (g && g->enabled()) {
            p.drawn = true;
            p.catches = p.catches || g->raycastTarget;
        }
    }
    return p;
}

// What a node passes on to its children: its parent's state with its own groups and layout. Its
// rectangle is worked out from its parent's, as RectTransform::canvasRect() would find it.
GroupState stateOf(const GameObject& go, const NodeParts& parts, const GroupState& parent, bool isRoot) {
    GroupState s = parent;
    if (parts.grouped) {
        go.forEachComponent<CanvasGroup>([&](CanvasGroup* g) {
            if (!g->enabled()) return;
            if (g->ignoreParentGroups)
                s = GroupState{.rect = s.rect, .scale = s.scale, .dimmed = s.dimmed, .held = s.held, .pressed = s.pressed};
            s.alpha *= g->alpha();
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        });
    }
    if (parts.control && (!parts.control->interactable() || !s.interactable)) s.dimmed = true;
    if (s.pressed && std::find(s.pressed->begin(), s.pressed->end(), &go) != s.pressed->end()) s.held = true;
    if (isRoot) {
        s.rect = parts.canvas->canvasRect();
        s.scale = parts.canvas->scaleFactor();
    } else if (parts.rect) {
        s.rect = parts.rect->canvasRectIn(parent.rect);
    }
    return s;
}

// Whether an active node is walked: nested canvases that are disabled end their branch, as
// inactive objects do.
bool walked(const NodeParts& parts, bool isRoot) {
    return isRoot || !parts.canvas || parts.canvas->enabled();
}

// A node's rectangle on the screen; only nodes with a RectTransform or a canvas have one.
Rect screenRectOf(const NodeParts& parts, const GroupState& s) {
    return parts.rect ? scaled(s.rect, s.scale) : parts.canvas->screenRect();
}

// Depth first in drawing order: the object, then its children in order.
template <class F>
void visitTree(GameObject& go, const GroupState& parent, bool isRoot, F& f) {
    if (!go.activeInHierarchy()) return;
    const NodeParts parts = partsOf(go);
    if (!walked(parts, isRoot)) return;
    const GroupState s = stateOf(go, parts, parent, isRoot);
    f(UiNode{go, s, parts.canvas, parts.rect});
    Transform* t = go.transform();
    for (std::size_t i = 0; i < t->childCount(); ++i) {
        // Children may be destroyed by nobody here: this pass runs no game code.
        visitTree(*t->getChild(i)->gameObject(), s, false, f);
    }
}

// The topmost raycast target over `p` in a subtree: the drawing order walked backwards (later
// children first, children before their parent), so that the first target found is the one on
// top and the rest of the tree is not looked at. The same targets as the draw list's items.
GameObject* hitTree(GameObject& go, const GroupState& parent, bool isRoot, Vector2 p) {
    if (!go.activeInHierarchy()) return nullptr;
    const NodeParts parts = partsOf(go);
    if (!walked(parts, isRoot)) return nullptr;
    const GroupState s = stateOf(go, parts, parent, isRoot);
    Transform* t = go.transform();
    for (std::size_t i = t->childCount(); i-- > 0;)
        if (GameObject* hit = hitTree(*t->getChild(i)->gameObject(), s, false, p)) return hit;
    // Each enabled graphic is an item that catches pointers by its raycastTarget; a control
    // without any enabled graphic is one item that does.
    const bool target = parts.catches || (!parts.drawn && parts.control);
    if (!target || !s.blocksRaycasts || (!parts.rect && !parts.canvas)) return nullptr;
    return screenRectOf(parts, s).contains(p) ? &go : nullptr;
}

// Disabled handlers don't count, so a press on them passes to an ancestor in pointerTarget().
bool hasPointerHandler(const GameObject& go) {
    bool found = false;
    go.forEachComponent<Selectable>([&](Selectable* s) { found = found || s->enabled(); });
    go.forEachComponent<EventTrigger>([&](EventTrigger* t) { found = found || t->enabled(); });
    return found;
}

// Lambdas without captures convert to plain function pointers, which lets deliver() and
// deliverRaw() serve every callback with one loop.
const PointerCall kDown = [](Behaviour& b, const PointerEventData& e) { b.onPointerDown(e); };
const PointerCall kUp = [](Behaviour& b, const PointerEventData& e) { b.onPointerUp(e); };
const PointerCall kClick = [](Behaviour& b, const PointerEventData& e) { b.onPointerClick(e); };
const PointerCall kBeginDrag = [](Behaviour& b, const PointerEventData& e) { b.onBeginDrag(e); };
const PointerCall kDrag = [](Behaviour& b, const PointerEventData& e) { b.onDrag(e); };
const PointerCall kEndDrag = [](Behaviour& b, const PointerEventData& e) { b.onEndDrag(e); };

}  // namespace

UiSystem::UiSystem() {
    // The pointer steps this service dispatches come from the input service.
    Engine::current().service<InputSystem>();
}

UiSystem& UiSystem::current() { return Engine::current().service<UiSystem>(); }

void UiSystem::setScreenSize(int width, int height) {
    // A refused size leaves the previous one in force.
    if (width < 1 || height < 1) {
        Log::error("UI: refused screen size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
}

void UiSystem::registerCanvas(Canvas* c) {
    // The growing number breaks ties between canvases of equal sorting order: the one registered
    // later is drawn on top.
    c->registration_ = ++nextRegistration_;
    canvases_.push_back(Ref<Canvas>(c));
}

void UiSystem::unregisterCanvas(Canvas* c) {
    // Canvases that are already gone are dropped in the same pass.
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

std::vector<Canvas*> UiSystem::canvases() { return sortedCanvases(); }

const std::vector<Canvas*>& UiSystem::sortedCanvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    sorted_.clear();
    for (auto& r : canvases_) {
        Canvas* c = r.get();
        if (!c->isPendingDestroy() && c->isActiveAndEnabled() && c->isRootCanvas()) sorted_.push_back(c);
    }
    // Registration order is kept in canvases_: only a sorting order out of line needs a sort.
    auto drawnBefore = [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->registration() < b->registration();
    };
    if (!std::is_sorted(sorted_.begin(), sorted_.end(), drawnBefore))
        std::sort(sorted_.begin(), sorted_.end(), drawnBefore);
    return sorted_;
}

template <class F>
void UiSystem::visitCanvases(F&& f) {
    std::vector<const GameObject*> pressed;
    for (const auto& [id, p] : pointers_)
        if (p.press) pressed.push_back(p.press.get());
    GroupState root;
    root.pressed = &pressed;
    for (Canvas* c : sortedCanvases()) visitTree(*c->gameObject(), root, true, f);
}

template <class F>
void UiSystem::visitItems(F&& f) {
    auto visit = [&](const UiNode& node) {
        if (!node.rect && !node.canvas) return;
        const GroupState& s = node.state;
        const Rect screen = screenRectOf(NodeParts{.canvas = node.canvas, .rect = node.rect}, s);
        Selectable* control = nullptr;
        node.object.forEachComponent<Selectable>([&](Selectable* sel) {
            if (sel->enabled()) control = sel;
        });
        bool any = false;
        node.object.forEachComponent<Graphic>([&](Graphic* g) {
            if (!g->enabled()) return;
            any = true;
            f(UiDrawItem{g, control, &node.object, screen, s.alpha, g->raycastTarget && s.blocksRaycasts,
                         s.interactable, s.dimmed, s.held});
        });
        if (!any && control)
            f(UiDrawItem{nullptr, control, &node.object, screen, s.alpha, s.blocksRaycasts, s.interactable, s.dimmed,
                         s.held});
    };
    visitCanvases(visit);
}

std::vector<UiDrawItem> UiSystem::drawList() {
    std::vector<UiDrawItem> out;
    visitItems([&](const UiDrawItem& item) { out.push_back(item); });
    return out;
}

GameObject* UiSystem::raycast(Vector2 p) {
    // The draw list's targets from the top down: the canvases drawn last first.
    const std::vector<Canvas*>& order = sortedCanvases();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (GameObject* hit = hitTree(*(*it)->gameObject(), GroupState{}, true, p)) return hit;
    return nullptr;
}

// Climbs from the object hit to the nearest one that handles pointers, so a press on a button's
// label reaches the button. The search ends after the root canvas. With no handler on the way the
// hit itself is the target, so its plain behaviours still get the events.
GameObject* UiSystem::pointerTarget(GameObject* hit) {
    for (GameObject* g = hit; g; g = g->parentObject()) {
        if (hasPointerHandler(*g)) return g;
        if (Canvas* c = g->getComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
    return hit;
}

// ---- dispatch ----

void UiSystem::beginFrame() {
    auto steps = Engine::current().service<InputSystem>().pointerSteps();
    for (const PointerInput& s : steps) {
        switch (s.kind) {
            case PointerInput::Kind::Down:
                pointerDown(s.pointerId, s.position, s.button);
                break;
            case PointerInput::Kind::Move:
                pointerMove(s.pointerId, s.position);
                break;
            case PointerInput::Kind::Up:
                pointerUp(s.pointerId, s.position, false);
                break;
            case PointerInput::Kind::Cancel:
                // A cancel runs the same path as a release, so the press is ended but no click
                // follows.
                pointerUp(s.pointerId, s.position, true);
                break;
        }
    }
}

void UiSystem::deliver(GameObject* target, Call call, const PointerEventData& e, bool ending) {
    if (!target || !target->activeInHierarchy() || target->isPendingDestroy()) return;
    // A press that began may always end, so that a hold control made non-interactable while held
    // still hears its release.
    if (!ending && !CanvasGroup::allowsInteraction(*target)) return;
    Ref<GameObject> owner(target);
    std::vector<Ref<Behaviour>> receivers;
    target->forEachComponent<Behaviour>([&](Behaviour* b) { receivers.emplace_back(b); });
    for (auto& r : receivers) {
        if (!owner) return;
        Behaviour* b = r.get();
        if (b && !b->isPendingDestroy() && b->isActiveAndEnabled()) call(*b, e);
    }
}

void UiSystem::deliverRaw(Call call, PointerEventData e) {
    e.raw = true;
    std::erase_if(rawListeners_, [](const Ref<Behaviour>& r) { return !r; });
    // Callbacks may add or remove listeners, which would upset a loop over the live list. One
    // added now first hears the next event.
    auto snapshot = rawListeners_;
    for (auto& r : snapshot) {
        Behaviour* b = r.get();
        if (b && !b->isPendingDestroy() && b->isActiveAndEnabled()) call(*b, e);
    }
}

void UiSystem::addRawListener(Behaviour* b) {
    if (!b) return;
    // A listener is kept once however often it is added, so it gets each event a single time.
    for (auto& r : rawListeners_)
        if (r.get() == b) return;
    rawListeners_.emplace_back(b);
}

void UiSystem::removeRawListener(Behaviour* b) {
    std::erase_if(rawListeners_, [b](const Ref<Behaviour>& r) { return !r || r.get() == b; });
}

void UiSystem::pointerDown(int pointerId, Vector2 position, int button) {
    // A second down with an id still in use ends the first press as cancelled, so its target hears
    // a release before the new press starts.
    if (pointers_.count(pointerId)) pointerUp(pointerId, pointers_[pointerId].position, true);
    pressOn(pointerId, position, button, raycast(position));
}

// Starts a press on an object already found by raycast(). holdAt() comes here directly, having
// done the raycast in its reachability check. A null hit still records the pointer and still
// reaches the raw listeners.
void UiSystem::pressOn(int pointerId, Vector2 position, int button, GameObject* hit) {
    GameObject* target = hit ? pointerTarget(hit) : nullptr;
    PointerState s;
    s.press = target;
    s.pressPosition = s.position = position;
    s.button = button;
    // A slider follows the finger from its first movement, without waiting for the drag threshold.
    s.immediateDrag = target && target->getComponent<Slider>() != nullptr;
    // Stored before the callbacks run, so one that cancels all pointers also finds this press.
    pointers_[pointerId] = s;

    PointerEventData e;
    e.pointerId = pointerId;
    e.button = button;
    e.position = e.pressPosition = position;
    e.pointerPress = target;
    e.hit = hit;
    deliver(target, kDown, e);
    deliverRaw(kDown, e);
}

void UiSystem::pointerMove(int pointerId, Vector2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;  // hovering: no events
    PointerState& s = it->second;
    Vector2 delta = position - s.position;
    // A step that goes nowhere sends nothing, not even to raw listeners.
    if (delta == Vector2{}) return;
    s.position = position;
    // The distance is taken from the press point, not the last step, so slow movement adds up.
    // With a threshold of 10, three steps of 4 along a line start the drag on the third, at 12.
    // Without a pressed object no drag begins.
    bool begins = !s.dragging && s.press &&
                  (s.immediateDrag || Vector2::distance(position, s.pressPosition) >= dragThreshold);
    if (begins) s.dragging = true;

    PointerEventData e;
    e.pointerId = pointerId;
    e.button = s.button;
    e.position = position;
    e.delta = delta;
    e.pressPosition = s.pressPosition;
    e.dragging = s.dragging;
    e.pointerPress = s.press;
    e.hit = raycast(position);
    // `s` may not survive the calls below: use the event's copies.
    if (begins) deliver(e.pointerPress.get(), kBeginDrag, e);
    // The step that starts a drag sends onBeginDrag and then onDrag. Later steps send onDrag to
    // the same object, even when the pointer has left it.
    if (e.dragging) deliver(e.pointerPress.get(), kDrag, e);
    deliverRaw(kDrag, e);
}

void UiSystem::pointerUp(int pointerId, Vector2 position, bool cancelled) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // Copied and removed before any callback, so a handler that cancels pointers cannot end this
    // press a second time.
    PointerState s = it->second;
    pointers_.erase(it);

    PointerEventData e;
    e.pointerId = pointerId;
    e.button = s.button;
    e.position = position;
    e.delta = position - s.position;
    e.pressPosition = s.pressPosition;
    e.dragging = s.dragging;
    e.cancelled = cancelled;
    e.pointerPress = s.press;
    GameObject* hit = raycast(position);
    e.hit = hit;
    // A click needs the release to land on the object that took the press, directly or through a
    // child. Having dragged does not rule it out. This is settled before the release is delivered,
    // so a handler that moves widgets does not change it.
    bool over = !cancelled && hit && s.press && pointerTarget(hit) == s.press.get();
    // Order matters to receivers: release, click, end of drag, then raw listeners. The release and
    // the end of drag get through even if a group has stopped interaction, while the click does
    // not.
    deliver(s.press.get(), kUp, e, true);
    if (over) deliver(s.press.get(), kClick, e);
    if (s.dragging) deliver(s.press.get(), kEndDrag, e, true);
    deliverRaw(kUp, e);
}

std::optional<Vector2> UiSystem::pointerPosition(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return std::nullopt;
    return it->second.position;
}

void UiSystem::cancelPointers() {
    // pointerUp() erases from pointers_ and runs callbacks, so the ids are listed first. An id
    // that a callback has already ended is ignored there.
    std::vector<std::pair<int, Vector2>> live;
    for (const auto& [id, p] : pointers_) live.emplace_back(id, p.position);
    for (const auto& [id, position] : live) pointerUp(id, position, true);
}

// ---- finding controls by binding ----

std::vector<Button*> UiSystem::findButtons(std::string_view handler) {
    std::vector<Button*> out;
    auto visit = [&](const UiNode& node) {
        node.object.forEachComponent<Button>([&](Button* b) {
            if (b->isActiveAndEnabled() && b->onClick.bindsTo(handler)) out.push_back(b);
        });
    };
    visitCanvases(visit);
    // Usable buttons move to the front and each part keeps its drawing order, so findButton()
    // returns a disabled one only when no usable one is bound.
    std::stable_partition(out.begin(), out.end(), [](Button* b) { return b->isInteractable(); });
    return out;
}

Button* UiSystem::findButton(std::string_view handler) {
    auto all = findButtons(handler);
    return all.empty() ? nullptr : all.front();
}

void UiSystem::registerTrigger(EventTrigger* t) { triggers_.emplace_back(t); }

namespace {

// Where the walk of the canvases (visitTree) meets a trigger, as a key that sorts in drawing
// order: the root canvas's place among `order`, then each child's index + 1 on the way down, then
// 0 and the trigger's place among its object's components (an object's own parts come before its
// children's). Nothing when the walk does not reach it: under no root canvas drawn, or under a
// nested canvas that is disabled. The trigger is active, so every object above it is.
std::optional<std::vector<std::size_t>> drawingPlace(const EventTrigger& t,
                                                     const std::vector<Canvas*>& order) {
    std::vector<std::size_t> up;  // child indices, from the trigger's object up
    for (const GameObject* g = t.gameObject(); g; g = g->parentObject()) {
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (order[k]->gameObject() != g) continue;
            std::vector<std::size_t> place{k};
            place.insert(place.end(), up.rbegin(), up.rend());
            place.push_back(0);
            const auto& parts = t.gameObject()->components();
            auto own = std::find_if(parts.begin(), parts.end(), [&](const auto& c) { return c.get() == &t; });
            place.push_back(static_cast<std::size_t>(own - parts.begin()));
            return place;
        }
        // Below the root, a disabled canvas ends the walk's branch.
        if (Canvas* c = g->getComponent<Canvas>(); c && !c->enabled()) return std::nullopt;
        up.push_back(static_cast<std::size_t>(g->transform()->siblingIndex()) + 1);
    }
    return std::nullopt;
}

}  // namespace

EventTrigger* UiSystem::findPointerControl(std::string_view handler) {
    // The known triggers that the walk of the canvases would find, in its order.
    std::erase_if(triggers_, [](const Ref<EventTrigger>& r) { return !r; });
    const std::vector<Canvas*>& order = sortedCanvases();
    std::vector<std::pair<std::vector<std::size_t>, EventTrigger*>> found;
    for (const auto& r : triggers_) {
        EventTrigger* t = r.get();
        if (t->isPendingDestroy() || !t->isActiveAndEnabled() || !t->bindsPressOrRelease(handler)) continue;
        if (auto place = drawingPlace(*t, order)) found.emplace_back(std::move(*place), t);
    }
    std::sort(found.begin(), found.end());
    std::stable_partition(found.begin(), found.end(),
                          [](const auto& f) { return CanvasGroup::allowsInteraction(*f.second->gameObject()); });
    return found.empty() ? nullptr : found.front().second;
}

Slider* UiSystem::findSlider(std::string_view handler) {
    std::vector<Slider*> out;
    auto visit = [&](const UiNode& node) {
        node.object.forEachComponent<Slider>([&](Slider* s) {
            if (s->isActiveAndEnabled() && s->onValueChanged.bindsTo(handler)) out.push_back(s);
        });
    };
    visitCanvases(visit);
    // Usable sliders come first. The first one in drawing order is taken.
    std::stable_partition(out.begin(), out.end(), [](Slider* s) { return s->isInteractable(); });
    return out.empty() ? nullptr : out.front();
}

}  // namespace flume
