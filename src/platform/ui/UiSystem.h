#pragma once
// The user interface of one engine: the screen size, the canvases, drawing order, hit testing,
// the dispatch of pointer events and finding controls by the handlers they are bound to. Using
// them as a finger would is UiFinger's.
//
// Drawing order: root canvases by sortingOrder (then creation); inside a canvas, depth first,
// a parent before its children, earlier siblings before later ones; later is on top.
// Hit testing: the topmost raycast target containing the point wins. Raycast targets are enabled
// graphics with raycastTarget set, and controls (Selectable) with their own rectangle, on active
// objects, under no canvas group that has blocksRaycasts off.
// Pointer target: from the hit object up to its canvas, the first object that carries a control
// or an EventTrigger, else the hit object itself. Its live behaviours get the widget events,
// unless a canvas group above it is not interactable; the up and end-drag of a press that began
// are delivered all the same, so that no hold is left stuck. Inactive objects get nothing.
// Per pointer: down goes to the target under it; moves past dragThreshold pixels begin a drag
// (at once for sliders) and send drag events to the pressed object; the release sends up, then
// click if the pointer is still over the pressed object, then end-drag.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiActionResult.h"

namespace flume {

class Behaviour;
class Button;
class Canvas;
class EventTrigger;
class GameObject;
class Graphic;
class Selectable;
class Slider;
struct PointerEventData;

// One widget in drawing order.
struct UiDrawItem {
    Graphic* graphic = nullptr;  // null for a control without a graphic (hit testing only)
    Selectable* control = nullptr;
    GameObject* object = nullptr;
    Rect screenRect;
    float alpha = 1;             // the product of the canvas groups above it
    bool raycastTarget = false;  // takes part in hit testing
    bool interactable = true;    // no canvas group above it forbids interaction
    // Part of a control that cannot be pressed (its own flag or a canvas group): drawn dimmed,
    // caption and icons included.
    bool dimmed = false;
    // Part of what a pointer holds down (a pressed button, a held turn control): drawn pressed.
    bool held = false;
};

class UiSystem : public EngineService {
public:
    UiSystem();
    int order() const override { return -900; }  // after InputSystem, before VirtualInput
    // Dispatches the pointer steps InputSystem collected for this frame.
    void beginFrame() override;

    static UiSystem& current();

    // The screen in pixels; sizes below 1 are refused with an error line.
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void setScreenSize(int width, int height);

    float dragThreshold = 10;  // pixels

    // Root canvases in drawing order.
    std::vector<Canvas*> canvases();
    std::vector<UiDrawItem> drawList();
    // The topmost raycast target at a screen point, or null.
    GameObject* raycast(Vector2 screenPoint);
    // The object that takes pointer events for a hit object (see the top of this file).
    static GameObject* pointerTarget(GameObject* hit);

    // Pointer dispatch; real pointer steps and the finger tools below go through these.
    void pointerDown(int pointerId, Vector2 position, int button = 0);
    void pointerMove(int pointerId, Vector2 position);
    void pointerUp(int pointerId, Vector2 position, bool cancelled = false);
    bool pointerHeld(int pointerId) const { return pointers_.count(pointerId) != 0; }
    // Where a pointer that is down is now; nothing for one that is not.
    std::optional<Vector2> pointerPosition(int pointerId) const;
    // Cancels every press in progress, real pointers and held controls alike, as when something
    // outside the UI (a full-screen ad) takes the screen: each pressed object gets its up (marked
    // cancelled, so no click), and what the pointers do afterwards until they lift is ignored. A
    // held control's UiFinger::releaseControl still succeeds, doing nothing more.
    void cancelPointers();

    // Behaviours that receive every raw pointer step (PointerEventData::raw), while live.
    void addRawListener(Behaviour* b);
    void removeRawListener(Behaviour* b);

    // Finding controls by binding. "Active" is active in the hierarchy and enabled. Among
    // several matches the interactable ones come first, then drawing order.
    Button* findButton(std::string_view handler);
    EventTrigger* findPointerControl(std::string_view handler);  // bound to pointer down or up
    Slider* findSlider(std::string_view handler);                // bound to its value change
    std::vector<Button*> findButtons(std::string_view handler);

    void registerCanvas(Canvas* c);
    void unregisterCanvas(Canvas* c);
    // Every trigger made is known here, so that finding one by its binding walks no tree.
    void registerTrigger(EventTrigger* t);

private:
    struct PointerState {
        Ref<GameObject> press;
        Vector2 pressPosition, position;
        int button = 0;
        bool dragging = false;
        bool immediateDrag = false;  // sliders follow the finger from the first pixel
    };
    using Call = void (*)(Behaviour&, const PointerEventData&);

    // Root canvases in drawing order, in a list kept for its capacity: valid until the next call.
    const std::vector<Canvas*>& sortedCanvases();
    template <class F>
    void visitCanvases(F&& f);
    // Each item of the draw list in drawing order, as f(const UiDrawItem&), without the list.
    template <class F>
    void visitItems(F&& f);
    // A new press of `pointerId` on what hit testing found at `position`. UiFinger presses a
    // new finger on the hit it has just tested, with no game code run in between.
    void pressOn(int pointerId, Vector2 position, int button, GameObject* hit);
    friend class UiFinger;
    void deliver(GameObject* target, Call call, const PointerEventData& e, bool ending = false);
    void deliverRaw(Call call, PointerEventData e);

    int width_ = 1080, height_ = 1920;
    std::uint64_t nextRegistration_ = 0;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<Ref<EventTrigger>> triggers_;
    std::map<int, PointerState> pointers_;
    std::vector<Ref<Behaviour>> rawListeners_;
};

}  // namespace flume
