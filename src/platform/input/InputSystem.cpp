/*
 * Turns the raw events of a frame into state that game code can query. beginFrame clears the
 * per-frame data, drains both backends into one list, applies the events in order through keyEvent
 * and touchEvent, and then builds the touch list and the smoothed axes. Held keys, stick values,
 * the pointer position and running touches carry over between frames, while edges, mouse motion
 * and pointer steps start afresh. The queries only read this state, apart from remembering which
 * unknown names were already logged.
 */
#include "platform/input/InputSystem.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInputBackend.h"

namespace flume {

namespace {

constexpr float kAxisSensitivity = 3;  // units per real second towards a pressed key's value
constexpr float kAxisGravity = 3;      // units per real second back to 0
constexpr float kMouseSensitivity = 0.1f;

struct NamedButton {
    std::string_view name;
    // Unused slots hold None, which the key queries answer with false, so loops need no count.
    KeyCode keys[3];
};
constexpr NamedButton kButtons[] = {
    {"Jump", {KeyCode::Space, KeyCode::JoystickButton0, KeyCode::None}},
    {"Submit", {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0}},
    {"Cancel", {KeyCode::Escape, KeyCode::JoystickButton1, KeyCode::None}},
    {"Fire1", {KeyCode::LeftControl, KeyCode::Mouse0, KeyCode::None}},
    {"Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1, KeyCode::None}},
    {"Fire3", {KeyCode::LeftShift, KeyCode::Mouse2, KeyCode::None}},
};

// The result points into the constant table and stays valid for the whole run; null means an
// unknown name.
const NamedButton* findButton(std::string_view name) {
    for (auto& b : kButtons)
        if (b.name == name) return &b;
    return nullptr;
}

std::size_t index(KeyCode k) { return static_cast<std::size_t>(k); }
// Guards the indexing of the key arrays: None, Count and anything outside them must not reach
// index().
bool valid(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
// Buttons 0, 1 and 2 become -1, -2 and -3, which keeps them apart from finger ids of 0 and up.
int mousePointerId(int button) { return -1 - button; }

// +1 while either positive key is pressed, -1 for either negative one, 0 for both or neither.
template <class Pressed>
float keyAxis(const Pressed& pressed, KeyCode pos1, KeyCode pos2, KeyCode neg1, KeyCode neg2) {
    float v = 0;
    if (pressed(pos1) || pressed(pos2)) v += 1;
    if (pressed(neg1) || pressed(neg2)) v -= 1;
    return v;
}
template <class Pressed>
float horizontalKeys(const Pressed& pressed) {
    return keyAxis(pressed, KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
}
template <class Pressed>
float verticalKeys(const Pressed& pressed) {
    return keyAxis(pressed, KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
}

// Larger magnitude wins, so that a stick and the keys never cancel each other.
float combine(float keys, float stick) { return std::fabs(stick) > std::fabs(keys) ? stick : keys; }

}  // namespace

// Both backends exist from the start, so beginFrame can use them without a null check.
InputSystem::InputSystem()
    : backend_(std::make_unique<ScriptedInputBackend>()), injected_(std::make_unique<ScriptedInputBackend>()) {}
// Defined here because the header only forward-declares ScriptedInputBackend, and unique_ptr needs
// the complete type to delete it.
InputSystem::~InputSystem() = default;

void InputSystem::setBackend(std::unique_ptr<InputBackend> backend) {
    // Null is ignored so that backend_ is never empty. The old backend is destroyed, but held keys
    // and running touches stay as they are until events change them.
    if (backend) backend_ = std::move(backend);
}

ScriptedInputBackend* InputSystem::scripted() { return dynamic_cast<ScriptedInputBackend*>(backend_.get()); }

// The order matters: last frame's data must be cleared before events are applied, and touches and
// axes are computed from the result.
void InputSystem::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    mouseDelta_ = {};
    pointerSteps_.clear();
    // Runs before the new events so that they act on touches already moved on to this frame.
    startTouchFrame();

    // pollEvents appends, so last frame's events would be applied again without this.
    events_.clear();
    backend_->pollEvents(events_);
    injected_->pollEvents(events_);
    for (const InputEvent& e : events_) apply(e);

    touches_.clear();
    for (TouchState& t : touchStates_) {
        // A touch in its first frame keeps a zero delta, even if it moved within that frame; the
        // move shows only in its position.
        if (t.touch.phase != TouchPhase::Began)
            t.touch.deltaPosition = t.touch.position - t.lastFramePosition;
        t.touch.deltaTime = Time::unscaledDeltaTime();
        touches_.push_back(t.touch);
    }
    // Comes last because it reads the keys just updated.
    updateAxes();
}

void InputSystem::startTouchFrame() {
    // Erasing must come before the loop below: a touch that the loop turns to Ended has to stay
    // listed for this frame.
    std::erase_if(touchStates_, [](const TouchState& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (TouchState& t : touchStates_) {
        // Baseline for this frame's deltaPosition, taken before any move is applied.
        t.lastFramePosition = t.touch.position;
        t.touch.deltaPosition = {};
        if (t.endPending) {
            t.touch.phase = t.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
            t.endPending = false;
        } else {
            // Stands unless a move or an end arrives among this frame's events.
            t.touch.phase = TouchPhase::Stationary;
        }
    }
}

// Skips touches that have ended or are about to, so a finger id reused in the same frame starts a
// new entry. The pointer is into touchStates_ and does not survive a push_back.
InputSystem::TouchState* InputSystem::liveTouch(int fingerId) {
    for (TouchState& t : touchStates_)
        if (t.touch.fingerId == fingerId && !t.endPending && t.touch.phase != TouchPhase::Ended &&
            t.touch.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

void InputSystem::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown:
            keyEvent(e.key, true);
            break;
        case K::KeyUp:
            keyEvent(e.key, false);
            break;
        case K::MouseMove: {
            Vector2 delta = e.position - mousePosition_;
            // Several moves in a frame add up, while the position keeps only the last.
            mouseDelta_ += delta;
            mousePosition_ = e.position;
            if (delta == Vector2{}) break;
            // Each held button gets its own Move step; motion with no button held adds none.
            for (int b = 0; b < 3; ++b) {
                // Reads held_ rather than key(), which would still report a button released
                // earlier in this frame.
                if (!held_[index(mouseButtonKey(b))]) continue;
                if (b == 0 && mouseAsTouch)
                    touchEvent(K::TouchMove, 0, mousePosition_);
                else
                    pointerSteps_.push_back({PointerInput::Kind::Move, mousePointerId(b), b, mousePosition_});
            }
            break;
        }
        case K::MouseButtonDown:
        case K::MouseButtonUp: {
            KeyCode k = mouseButtonKey(e.button);
            // Buttons other than 0 to 2 have no key and are dropped.
            if (k == KeyCode::None) break;
            bool down = e.kind == K::MouseButtonDown;
            if (held_[index(k)] == down) break;  // a repeated press or a release without a press
            keyEvent(k, down);
            // The position used is that of the last MouseMove; the one in the button event is not
            // read.
            if (e.button == 0 && mouseAsTouch)
                touchEvent(down ? K::TouchBegin : K::TouchEnd, 0, mousePosition_);
            else
                pointerSteps_.push_back({down ? PointerInput::Kind::Down : PointerInput::Kind::Up,
                                         mousePointerId(e.button), e.button, mousePosition_});
            break;
        }
        case K::TouchBegin:
        case K::TouchMove:
        case K::TouchEnd:
        case K::TouchCancel:
            touchEvent(e.kind, e.fingerId, e.position);
            break;
        case K::GamepadAxisMotion: {
            auto i = static_cast<std::size_t>(e.axis);
            // The bound drops an axis value such as Count, which is no index into the array.
            if (i < gamepad_.size()) gamepad_[i] = Mathf::Clamp(e.value, -1.0f, 1.0f);
            break;
        }
    }
}

void InputSystem::keyEvent(KeyCode k, bool down) {
    if (!valid(k)) return;
    std::size_t i = index(k);
    if (held_[i] == down) return;  // key repeat, or a release of a key never pressed
    // A press and release in one frame leave held_ false but both edges set, which is how a quick
    // tap stays visible.
    held_[i] = down;
    (down ? down_ : up_)[i] = true;
}

// Updates the touch entry for the finger and records the matching pointer step. Moves and ends for
// a finger that is not down are ignored.
void InputSystem::touchEvent(InputEvent::Kind kind, int fingerId, Vector2 position) {
    using K = InputEvent::Kind;
    TouchState* t = liveTouch(fingerId);
    switch (kind) {
        case K::TouchBegin: {
            if (t) break;  // already down: the backend repeated itself
            TouchState s;
            s.touch.fingerId = fingerId;
            s.touch.position = position;
            s.touch.phase = TouchPhase::Began;
            s.lastFramePosition = position;
            touchStates_.push_back(s);
            pointerSteps_.push_back({PointerInput::Kind::Down, fingerId, 0, position});
            break;
        }
        case K::TouchMove:
            if (!t || t->touch.position == position) break;
            t->touch.position = position;
            // Began is kept for the whole first frame, otherwise a quick move would hide the start
            // of the touch.
            if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
            pointerSteps_.push_back({PointerInput::Kind::Move, fingerId, 0, position});
            break;
        case K::TouchEnd:
        case K::TouchCancel: {
            if (!t) break;
            bool cancel = kind == K::TouchCancel;
            // A position of exactly (0, 0) does not move the touch; it ends where it last was.
            if (t->touch.position != position && position != Vector2{}) {
                t->touch.position = position;
                if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
            }
            // One phase cannot show both start and end, so the end waits. With both in frame 10,
            // the touch reads Began in 10, Ended in 11 and is erased at the start of 12.
            if (t->touch.phase == TouchPhase::Began) {
                t->endPending = true;
                t->cancelled = cancel;
            } else {
                t->touch.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            }
            // Pointer steps are not delayed: Down and Up both appear in the frame the events were
            // applied.
            pointerSteps_.push_back({cancel ? PointerInput::Kind::Cancel : PointerInput::Kind::Up, fingerId,
                                     0, t->touch.position});
            break;
        }
        default:
            break;
    }
}

void InputSystem::updateAxes() {
    // Unscaled time keeps the axes moving when game time is slowed or stopped.
    float dt = Time::unscaledDeltaTime();
    auto smooth = [&](float& value, float target) {
        if (target != 0) {
            // With dt = 1/60 a step is 0.05: a value of -0.6 with target 1 becomes 0 and then 0.05
            // in the same frame. From rest, full deflection takes a third of a second.
            if (value * target < 0) value = 0;  // reversing snaps through zero
            value = Mathf::MoveTowards(value, target, kAxisSensitivity * dt);
        } else {
            value = Mathf::MoveTowards(value, 0.0f, kAxisGravity * dt);
        }
    };
    auto pressed = [this](KeyCode k) { return key(k); };
    smooth(horizontal_, horizontalKeys(pressed));
    smooth(vertical_, verticalKeys(pressed));
}

// Sets both outputs on every path, including the unknown name, so axis and axisRaw may pass
// uninitialised variables.
bool InputSystem::lookUpAxis(std::string_view name, float& raw, float& smoothed) {
    auto pressed = [this](KeyCode k) { return key(k); };
    auto stick = [&](GamepadAxis a) {
        float v = gamepadAxis(a);
        // Values past the dead zone are not rescaled: with 0.19, a stick at 0.18 reads 0 and one
        // at 0.2 reads 0.2.
        return std::fabs(v) < deadZone ? 0.0f : v;
    };
    if (name == "Horizontal") {
        float s = stick(GamepadAxis::LeftX);
        raw = combine(horizontalKeys(pressed), s);
        // Only the key part is smoothed. With horizontal_ at 0.05 and the stick at 0.5 the result
        // is 0.5 at once.
        smoothed = combine(horizontal_, s);
    } else if (name == "Vertical") {
        float s = stick(GamepadAxis::LeftY);
        raw = combine(verticalKeys(pressed), s);
        smoothed = combine(vertical_, s);
    } else if (name == "Mouse X") {
        // Already a distance per frame, so it is not multiplied by the frame time: 20 pixels give
        // 2.
        raw = smoothed = mouseDelta_.x * kMouseSensitivity;
    } else if (name == "Mouse Y") {
        raw = smoothed = mouseDelta_.y * kMouseSensitivity;
    } else {
        reportUnknown("axis", name);
        raw = smoothed = 0;
        return false;
    }
    return true;
}

void InputSystem::reportUnknown(std::string_view kind, std::string_view name) {
    // The kind is part of the key, so an axis and a button of the same name are each reported
    // once.
    std::string key = std::string(kind) + ":" + std::string(name);
    if (reported_.count(key)) return;
    reported_.insert(key);
    Log::error("Input: the " + std::string(kind) + " \"" + std::string(name) + "\" is not set up");
}

float InputSystem::axis(std::string_view name) {
    float raw, smoothed;
    lookUpAxis(name, raw, smoothed);
    return smoothed;
}

float InputSystem::axisRaw(std::string_view name) {
    float raw, smoothed;
    lookUpAxis(name, raw, smoothed);
    return raw;
}

// A key that went down this frame counts as held in it, even when it came up again before the
// frame began: a tap shorter than a frame is still a press.
bool InputSystem::key(KeyCode k) const { return valid(k) && (held_[index(k)] || down_[index(k)]); }
bool InputSystem::keyDown(KeyCode k) const { return valid(k) && down_[index(k)]; }
bool InputSystem::keyUp(KeyCode k) const { return valid(k) && up_[index(k)]; }
// Covers mouse and gamepad buttons too; the None slot is never set because keyEvent rejects it.
bool InputSystem::anyKey() const {
    for (std::size_t i = 0; i < held_.size(); ++i)
        if (held_[i] || down_[i]) return true;
    return false;
}
bool InputSystem::anyKeyDown() const {
    for (bool d : down_)
        if (d) return true;
    return false;
}

// The test is passed in as a member function, so held, down and up share one lookup.
bool InputSystem::namedButton(std::string_view name, bool (InputSystem::*test)(KeyCode) const) {
    const NamedButton* b = findButton(name);
    if (!b) {
        reportUnknown("button", name);
        return false;
    }
    // Each key is judged alone: releasing Space while JoystickButton0 stays held makes "Jump" read
    // as up and as held in the same frame.
    for (KeyCode k : b->keys)
        if ((this->*test)(k)) return true;
    return false;
}
bool InputSystem::button(std::string_view name) { return namedButton(name, &InputSystem::key); }
bool InputSystem::buttonDown(std::string_view name) { return namedButton(name, &InputSystem::keyDown); }
bool InputSystem::buttonUp(std::string_view name) { return namedButton(name, &InputSystem::keyUp); }

// A button outside 0 to 2 maps to None, so these three return false for it.
bool InputSystem::mouseButton(int b) const { return key(mouseButtonKey(b)); }
bool InputSystem::mouseButtonDown(int b) const { return keyDown(mouseButtonKey(b)); }
bool InputSystem::mouseButtonUp(int b) const { return keyUp(mouseButtonKey(b)); }

Touch InputSystem::touch(int i) const {
    // Checked while still signed; a cast of -1 would become a huge index.
    if (i < 0 || i >= touchCount()) {
        Log::error("Input: no touch at index " + std::to_string(i) + " (" + std::to_string(touchCount()) +
                   " touches)");
        return Touch{};
    }
    return touches_[static_cast<std::size_t>(i)];
}

}  // namespace flume
