#include "app/player/ControlMapper.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFinger.h"
#include "platform/ui/UiSystem.h"

namespace flume {

namespace {

constexpr float kStickOn = 0.5f, kStickOff = 0.35f;  // hysteresis, so a resting stick does not flicker
constexpr float kSliderStep = 0.1f;                  // of the slider's range per key press

const char* turnHandler(int side) { return side == 0 ? ControlMapper::kTurnLeft : ControlMapper::kTurnRight; }

Vector2 centreOf(const Selectable* s) {
    RectTransform* rt = s ? s->rectTransform() : nullptr;
    return rt ? rt->screenRect().center() : Vector2{};
}

}  // namespace

std::vector<ControlBinding> ControlMapper::defaultBindings() {
    using A = ControlAction;
    return {
        {KeyCode::LeftArrow, A::TurnLeft},    {KeyCode::A, A::TurnLeft},
        {KeyCode::RightArrow, A::TurnRight},  {KeyCode::D, A::TurnRight},
        {KeyCode::P, A::Pause},               {KeyCode::JoystickButton7, A::Pause},
        {KeyCode::Return, A::Confirm},        {KeyCode::KeypadEnter, A::Confirm},
        {KeyCode::JoystickButton0, A::Confirm}, {KeyCode::Tab, A::FocusNext},
        {KeyCode::UpArrow, A::FocusUp},       {KeyCode::W, A::FocusUp},
        {KeyCode::DownArrow, A::FocusDown},   {KeyCode::S, A::FocusDown},
    };
}

ControlMapper::ControlMapper(std::vector<ControlBinding> bindings) : bindings_(std::move(bindings)) {}

void ControlMapper::handle(const InputEvent& e, UiSystem& ui) {
    using K = InputEvent::Kind;
    if (e.kind == K::KeyDown || e.kind == K::KeyUp) {
        bool down = e.kind == K::KeyDown;
        bool& was = down_[e.key];
        if (was == down) return;  // a repeat, or an up without its down
        was = down;
        for (const ControlBinding& b : bindings_)
            if (b.key == e.key) act(b.action, down, ui);
        return;
    }
    if (e.kind == K::GamepadAxisMotion && e.axis == GamepadAxis::LeftX) {
        for (int side = 0; side < 2; ++side) {
            float push = side == 0 ? -e.value : e.value;
            bool on = stickTurn_[side] ? push > kStickOff : push > kStickOn;
            if (on == stickTurn_[side]) continue;
            stickTurn_[side] = on;
            setHeld(side == 0 ? ControlAction::TurnLeft : ControlAction::TurnRight, on || keyTurns_[side] > 0);
            if (on) turned(side, ui);
        }
    } else if (e.kind == K::GamepadAxisMotion && e.axis == GamepadAxis::LeftY) {
        int y = e.value > kStickOn ? 1 : e.value < -kStickOn ? -1 : std::fabs(e.value) < kStickOff ? 0 : stickY_;
        if (y != stickY_ && y != 0) {
            showFocus_ = true;
            moveFocus(0, float(y), ui);
        }
        stickY_ = y;
    }
}

// A turn that steers hides the focus ring (a ride is no place for it); with no turn control to
// hold, the same key moves the focus or a focused slider, if there is anything to move it to (in
// the start countdown there is not, and the ring must not wait there for the ride's buttons).
void ControlMapper::turned(int side, UiSystem& ui) {
    if (taken_[side]) {
        showFocus_ = false;
        return;
    }
    if (focusable(ui).empty()) return;
    showFocus_ = true;
    sideways(side == 0 ? -1 : 1, ui);
}

void ControlMapper::act(ControlAction a, bool down, UiSystem& ui) {
    const bool turn = a == ControlAction::TurnLeft || a == ControlAction::TurnRight;
    if (down && !turn) showFocus_ = true;
    switch (a) {
        case ControlAction::TurnLeft:
        case ControlAction::TurnRight: {
            int side = a == ControlAction::TurnLeft ? 0 : 1;
            keyTurns_[side] = std::max(0, keyTurns_[side] + (down ? 1 : -1));
            setHeld(a, keyTurns_[side] > 0 || stickTurn_[side]);
            if (down) turned(side, ui);
            break;
        }
        case ControlAction::Pause:
            if (down && !UiFinger::current().clickButton(kPause)) UiFinger::current().clickButton(kResume);
            break;
        case ControlAction::Confirm:
            if (!down) break;
            if (!focusUsable(ui)) {
                focusDefault(ui);  // the first press shows where the focus is
                break;
            }
            if (auto* b = dynamic_cast<Button*>(focus_.get())) UiFinger::current().pressAsFinger(b);
            break;
        case ControlAction::FocusNext: {
            if (!down) break;
            auto all = focusable(ui);
            if (all.empty()) break;
            auto it = std::find(all.begin(), all.end(), focus_.get());
            focus_ = it == all.end() || it + 1 == all.end() ? all.front() : *(it + 1);
            break;
        }
        case ControlAction::FocusUp:
        case ControlAction::FocusDown:
            if (down) moveFocus(0, a == ControlAction::FocusUp ? 1.0f : -1.0f, ui);
            break;
    }
}

void ControlMapper::setHeld(ControlAction a, bool held) {
    int side = a == ControlAction::TurnLeft ? 0 : 1;
    want_[side] = held;
    if (held && !taken_[side]) {
        taken_[side] = static_cast<bool>(UiFinger::current().holdControl(turnHandler(side)));
        fresh_[side] = taken_[side];
    } else if (!held && taken_[side] && !fresh_[side]) {
        // A control taken since the last frame stays held through the next one (update lets it
        // go), so that a tap shorter than a frame still turns for a frame.
        UiFinger::current().releaseControl(turnHandler(side));
        taken_[side] = false;
    }
}

void ControlMapper::sideways(int direction, UiSystem& ui) {
    if (auto* s = dynamic_cast<Slider*>(focus_.get()); s && focusUsable(ui)) {
        float step = (s->maxValue() - s->minValue()) * kSliderStep;
        if (s->wholeNumbers()) step = std::max(1.0f, std::round(step));
        UiFinger::current().setSliderAsFinger(s, std::clamp(s->value() + step * float(direction), s->minValue(), s->maxValue()));
        return;
    }
    moveFocus(float(direction), 0, ui);
}

void ControlMapper::update(UiSystem& ui) {
    for (int side = 0; side < 2; ++side) {
        if (taken_[side] && !want_[side] && !fresh_[side]) {
            UiFinger::current().releaseControl(turnHandler(side));  // a tap's release, held back for one frame
            taken_[side] = false;
        }
        fresh_[side] = false;
        if (taken_[side] && !ui.findPointerControl(turnHandler(side))) {
            // Gone with its panel: let go, so the control is not found still pressed when it returns.
            UiFinger::current().releaseControl(turnHandler(side));
            taken_[side] = false;
        }
        if (want_[side] && !taken_[side]) {
            taken_[side] = static_cast<bool>(UiFinger::current().holdControl(turnHandler(side)));
            if (taken_[side]) showFocus_ = false;  // steering now: no ring over the ride
        }
    }
    if (showFocus_ && !focusUsable(ui)) {
        focusDefault(ui);
        // Nothing left to focus (the start countdown): the ring goes until the next key, rather than
        // coming back on whatever the ride shows next.
        if (!focus_) showFocus_ = false;
    }
}

void ControlMapper::releaseAll() {
    for (int side = 0; side < 2; ++side) {
        if (taken_[side]) UiFinger::current().releaseControl(turnHandler(side));
        taken_[side] = want_[side] = stickTurn_[side] = fresh_[side] = false;
        keyTurns_[side] = 0;
    }
    down_.clear();
    stickY_ = 0;
}

Rect ControlMapper::focusRect() const {
    Selectable* s = focus_.get();
    RectTransform* rt = s ? s->rectTransform() : nullptr;
    return rt ? rt->screenRect() : Rect{};
}

std::vector<Selectable*> ControlMapper::focusable(UiSystem& ui) {
    std::vector<Selectable*> out;
    for (const UiDrawItem& item : ui.drawList()) {
        Selectable* s = item.control;
        if (!s || !item.interactable || !s->isInteractable()) continue;
        if (!dynamic_cast<Button*>(s) && !dynamic_cast<Slider*>(s)) continue;
        if (std::find(out.begin(), out.end(), s) != out.end()) continue;
        Vector2 c = item.screenRect.center();
        if (c.x < 0 || c.y < 0 || c.x > float(ui.screenWidth()) || c.y > float(ui.screenHeight())) continue;
        GameObject* hit = ui.raycast(c);
        if (!hit || UiSystem::pointerTarget(hit) != s->gameObject()) continue;
        out.push_back(s);
    }
    std::stable_sort(out.begin(), out.end(), [](Selectable* a, Selectable* b) {
        Vector2 p = centreOf(a), q = centreOf(b);
        if (std::fabs(p.y - q.y) > 1) return p.y > q.y;
        return p.x < q.x;
    });
    return out;
}

bool ControlMapper::focusUsable(UiSystem& ui) const {
    Selectable* s = focus_.get();
    if (!s) return false;
    auto all = focusable(ui);
    return std::find(all.begin(), all.end(), s) != all.end();
}

void ControlMapper::focusDefault(UiSystem& ui) {
    auto all = focusable(ui);
    focus_ = all.empty() ? nullptr : all.front();
}

void ControlMapper::moveFocus(float dx, float dy, UiSystem& ui) {
    if (!focusUsable(ui)) {
        focusDefault(ui);
        return;
    }
    // The nearest control in that direction, counting sideways distance double.
    Vector2 from = centreOf(focus_.get());
    Selectable* best = nullptr;
    float bestScore = 1e30f;
    for (Selectable* s : focusable(ui)) {
        if (s == focus_.get()) continue;
        Vector2 d = centreOf(s) - from;
        float along = d.x * dx + d.y * dy;
        if (along <= 1) continue;
        float across = std::fabs(d.x * dy - d.y * dx);
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best) focus_ = best;
}

}  // namespace flume
