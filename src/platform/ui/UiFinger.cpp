/*
 * Drives buttons, hold controls and sliders by code while keeping to what a person could reach.
 * Each action first rules out a missing, inactive or non-interactable control, then hit tests one
 * point, and acts only if the control is what a pointer there would land on. Taps, presses and
 * holds take finger numbers from one counter and go through the UI system's pointer calls. A hold
 * stays on record between calls, and lifting needs the finger number kept there.
 */
#include "platform/ui/UiFinger.h"

#include <algorithm>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

namespace flume {

namespace {

// Orders outcomes by how far an attempt got, so that clickButton can report the most telling
// failure: a covered button (3) says more than a disabled one (1).
int rank(UiActionResult::Status s) {
    switch (s) {
        case UiActionResult::Status::Ok:
            return 4;
        case UiActionResult::Status::Blocked:
            return 3;
        case UiActionResult::Status::OffScreen:
            return 2;
        case UiActionResult::Status::NotInteractable:
            return 1;
        case UiActionResult::Status::NotFound:
            return 0;
    }
    return 0;
}

UiActionResult result(UiActionResult::Status s, std::string control, std::string blocker = {}) {
    UiActionResult r;
    r.status = s;
    r.control = std::move(control);
    r.blocker = std::move(blocker);
    return r;
}

}  // namespace

UiFinger& UiFinger::current() { return Engine::current().service<UiFinger>(); }

UiSystem& UiFinger::ui() const { return Engine::current().service<UiSystem>(); }

// Goes to whatever lies at the point, with no control expected and no outcome reported. The fresh
// number keeps this press apart from fingers still holding a control.
void UiFinger::tapAt(Vector2 p) {
    int finger = nextFinger_++;
    ui().pointerDown(finger, p);
    ui().pointerUp(finger, p);
}

// On Blocked, the blocker is the object hit itself, not the handler above it. hitOut is written
// only once the point is on the screen, so callers start it at null.
UiActionResult UiFinger::reachable(GameObject* control, const std::string& name, Vector2 point,
                                   GameObject** hitOut) {
    using S = UiActionResult::Status;
    if (point.x < 0 || point.y < 0 || point.x > float(ui().screenWidth()) || point.y > float(ui().screenHeight()))
        return result(S::OffScreen, name);
    GameObject* hit = ui().raycast(point);
    if (hitOut) *hitOut = hit;
    if (!hit) return result(S::OffScreen, name);
    // A hit on a child, such as a label on a button, counts as the control, because pointerTarget
    // climbs to the nearest object that handles pointers.
    if (UiSystem::pointerTarget(hit) != control) return result(S::Blocked, name, hit->name());
    return result(S::Ok, name);
}

void UiFinger::putDown(int finger, Vector2 point, GameObject* hit) {
    // A new finger has nothing to lift first, and no game code has run since the test: the
    // press goes on the hit without testing again.
    ui().pressOn(finger, point, 0, hit);
}

// The result is settled before the press, so Ok means the finger landed. pointerUp hit tests
// again, so the click is delivered only if the button is still the target after its press handlers
// ran.
UiActionResult UiFinger::pressAsFinger(Button* button) {
    using S = UiActionResult::Status;
    if (!button || !button->isActiveAndEnabled())
        return result(S::NotFound, button ? button->gameObject()->name() : "");
    const std::string& name = button->gameObject()->name();
    if (!button->isInteractable()) return result(S::NotInteractable, name);
    RectTransform* rt = button->rectTransform();
    if (!rt) return result(S::OffScreen, name);
    Vector2 centre = rt->screenRect().center();
    GameObject* hit = nullptr;
    UiActionResult r = reachable(button->gameObject(), name, centre, &hit);
    if (!r) return r;
    int finger = nextFinger_++;
    putDown(finger, centre, hit);
    ui().pointerUp(finger, centre);
    return r;
}

UiActionResult UiFinger::clickButton(std::string_view handler) {
    UiActionResult best = result(UiActionResult::Status::NotFound, std::string(handler));
    // Interactable buttons come first. The raw pointers stay good through the loop because a
    // failed attempt runs no handlers, and the first success ends it.
    for (Button* b : ui().findButtons(handler)) {
        UiActionResult r = pressAsFinger(b);
        // Strictly greater, so among equal failures the first is kept: Blocked, NotInteractable,
        // Blocked reports the first blocker.
        if (rank(r.status) > rank(best.status)) best = r;
        if (r) break;
    }
    // pressAsFinger names the object; the caller asked by handler, so the answer does too.
    best.control = std::string(handler);
    return best;
}

// Holding a control that is already held is Ok and sends no second press. The handler is kept for
// releaseControl and is empty when the hold was made by object.
UiActionResult UiFinger::holdAt(GameObject* control, const std::string& name, const std::string& handler) {
    using S = UiActionResult::Status;
    if (!control || !control->activeInHierarchy()) return result(S::NotFound, name);
    if (!CanvasGroup::allowsInteraction(*control)) return result(S::NotInteractable, name);
    // Already held, unless its press was cancelled since: then it is pressed anew.
    for (auto& h : holds_)
        if (h.control.get() == control && ui().pointerHeld(h.finger)) return result(S::Ok, name);
    // Drops the record of a cancelled press, so that a control has one hold and a later release
    // finds the live finger.
    std::erase_if(holds_, [&](const Hold& h) { return h.control.get() == control; });
    RectTransform* rt = control->getComponent<RectTransform>();
    if (!rt) return result(S::OffScreen, name);
    Vector2 centre = rt->screenRect().center();
    GameObject* hit = nullptr;
    UiActionResult r = reachable(control, name, centre, &hit);
    if (!r) return r;
    int finger = nextFinger_++;
    // Recorded before the press, since the press runs handlers that may already ask about this
    // hold or release it.
    holds_.push_back({Ref<GameObject>(control), finger, handler});
    putDown(finger, centre, hit);
    return r;
}

UiActionResult UiFinger::holdAsFinger(GameObject* control) {
    return holdAt(control, control ? control->name() : "", "");
}

UiActionResult UiFinger::holdControl(std::string_view handler) {
    return holdControl(ui().findPointerControl(handler), handler);
}

UiActionResult UiFinger::holdControl(EventTrigger* control, std::string_view handler) {
    if (!control) return result(UiActionResult::Status::NotFound, std::string(handler));
    return holdAt(control->gameObject(), std::string(handler), std::string(handler));
}

// Ok means a hold was on record, even if its press was cancelled meanwhile; the finger then has no
// position and nothing is lifted.
UiActionResult UiFinger::releaseFinger(GameObject* control) {
    for (auto it = holds_.begin(); it != holds_.end(); ++it) {
        if (it->control.get() != control) continue;
        int finger = it->finger;
        // Erased before lifting: the release handlers may hold or release controls themselves,
        // which would invalidate the iterator.
        holds_.erase(it);
        if (std::optional<Vector2> at = ui().pointerPosition(finger)) ui().pointerUp(finger, *at);
        return result(UiActionResult::Status::Ok, control ? control->name() : "");
    }
    return result(UiActionResult::Status::NotFound, control ? control->name() : "");
}

UiActionResult UiFinger::releaseControl(std::string_view handler) {
    // By the handler it was held by first: the control may have been hidden since.
    for (auto it = holds_.begin(); it != holds_.end(); ++it) {
        if (it->handler != handler) continue;
        int finger = it->finger;
        holds_.erase(it);
        if (std::optional<Vector2> at = ui().pointerPosition(finger)) ui().pointerUp(finger, *at);
        return result(UiActionResult::Status::Ok, std::string(handler));
    }
    // No hold bears this handler, but its control may have been held by object through
    // holdAsFinger, so look it up and release by object.
    EventTrigger* t = ui().findPointerControl(handler);
    if (!t) return result(UiActionResult::Status::NotFound, std::string(handler));
    UiActionResult r = releaseFinger(t->gameObject());
    r.control = std::string(handler);
    return r;
}

// A record alone is not enough, as it outlasts a press that was cancelled elsewhere; the pointer
// must still be down.
bool UiFinger::holding(std::string_view handler) const {
    for (const Hold& h : holds_)
        if (h.handler == handler && ui().pointerHeld(h.finger)) return true;
    return false;
}

UiActionResult UiFinger::setSliderAsFinger(Slider* slider, float value) {
    using S = UiActionResult::Status;
    if (!slider || !slider->isActiveAndEnabled())
        return result(S::NotFound, slider ? slider->gameObject()->name() : "");
    const std::string& name = slider->gameObject()->name();
    if (!slider->isInteractable()) return result(S::NotInteractable, name);
    RectTransform* rt = slider->rectTransform();
    if (!rt) return result(S::OffScreen, name);
    // The point a finger would touch for this value, halfway across the slider's other axis.
    Rect r = rt->screenRect();
    float range = slider->maxValue() - slider->minValue();
    // A value outside the range is tested at the nearer end, and an empty range, which would
    // divide by zero, at the start.
    float t = range != 0 ? Mathf::Clamp01((value - slider->minValue()) / range) : 0;
    bool h = slider->direction == Slider::Direction::LeftToRight ||
             slider->direction == Slider::Direction::RightToLeft;
    bool rev = slider->direction == Slider::Direction::RightToLeft ||
               slider->direction == Slider::Direction::TopToBottom;
    // For 3 in 0 to 10, t is 0.3, or 0.7 when reversed; with x 100 and width 200 the point is at x
    // 160, or 240.
    if (rev) t = 1 - t;
    Vector2 point = h ? Vector2{r.x + r.width * t, r.center().y} : Vector2{r.center().x, r.y + r.height * t};
    // The point serves this test alone: no pointer event is sent, and a covered slider keeps its
    // value.
    UiActionResult res = reachable(slider->gameObject(), name, point);
    if (!res) return res;
    // The value itself, not the one the nearest pixel would give, so that scripts are exact.
    slider->setValue(value);
    return res;
}

// Tries only the one slider findSlider picks, unlike clickButton, which goes on to other matches.
UiActionResult UiFinger::setSlider(std::string_view handler, float value) {
    Slider* s = ui().findSlider(handler);
    if (!s) return result(UiActionResult::Status::NotFound, std::string(handler));
    UiActionResult r = setSliderAsFinger(s, value);
    r.control = std::string(handler);
    return r;
}

}  // namespace flume
