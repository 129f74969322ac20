/*
 * Translates SDL events into engine input events and remembers what is currently pressed. One SDL
 * event goes in through handle, its translation is queued by emit, and pollEvents drains the queue
 * later. Held keys, mouse buttons, the last mouse position and the fingers on the screen are
 * tracked along the way, and releaseAll uses that state to send the matching releases. Positions
 * depend on the sizes given to setViewport, so these must be set before pointer events arrive and
 * again when the window changes.
 */
#include "platform/input/sdl/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>

namespace flume {

namespace {

// The d-pad shares the arrow keys with the keyboard. A button without a mapping gives None, which
// handle drops.
KeyCode controllerButton(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::JoystickButton0;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::JoystickButton1;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::JoystickButton2;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::JoystickButton3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::JoystickButton4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::JoystickButton5;
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::JoystickButton6;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::JoystickButton7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyCode::JoystickButton8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return KeyCode::JoystickButton9;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::DownArrow;
        default: return KeyCode::None;
    }
}

// When known comes back false, the returned LeftX is a mere filler and must not be used.
GamepadAxis controllerAxis(int a, bool& known) {
    known = true;
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: known = false; return GamepadAxis::LeftX;
    }
}

InputEvent keyEvent(KeyCode k, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = k;
    return e;
}

}  // namespace

SdlInputBackend::SdlInputBackend() {
    // Touches arrive as touches; no mouse copies of them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // And no touch copies of the mouse: a click would otherwise arrive a second time as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

SdlInputBackend::~SdlInputBackend() {
    // The handles opened in handle are owned here, so destroy this object before SDL shuts down
    // its controller support.
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

KeyCode SdlInputBackend::keyCode(int k) {
    // The offset works because letters, digits and F keys each run in the same unbroken order in
    // SDL and in KeyCode: SDLK_a + 2 is SDLK_c and gives KeyCode::A + 2, which is C. Reordering or
    // inserting enumerators inside those runs would silently shift the keys.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        default: return KeyCode::None;
    }
}

// Sizes are raised to at least 1, since toPixels divides by the window size and a width or height
// of 0 would break it.
void SdlInputBackend::setViewport(int ww, int wh, int pw, int ph) {
    windowW_ = std::max(ww, 1);
    windowH_ = std::max(wh, 1);
    pixelW_ = std::max(pw, 1);
    pixelH_ = std::max(ph, 1);
}

// With a window of 800 by 600 points and a framebuffer of 1600 by 1200, the point (100, 150)
// becomes x = 100 * 1600 / 800 = 200 and y = (600 - 150) * 1200 / 600 = 900.
Vector2 SdlInputBackend::toPixels(float x, float y) const {
    return {x * float(pixelW_) / float(windowW_), (float(windowH_) - y) * float(pixelH_) / float(windowH_)};
}

// Every translated event passes through here, which keeps held_ in step with the key events sent.
// A key appears in held_ once however many downs arrive, so releaseAll sends one up for it. An
// event copied to out is in the queue as well.
void SdlInputBackend::emit(const InputEvent& e, std::vector<InputEvent>* out) {
    if (e.kind == InputEvent::Kind::KeyDown) {
        if (std::find(held_.begin(), held_.end(), e.key) == held_.end()) held_.push_back(e.key);
    } else if (e.kind == InputEvent::Kind::KeyUp) {
        held_.erase(std::remove(held_.begin(), held_.end(), e.key), held_.end());
    }
    queue_.push_back(e);
    if (out) out->push_back(e);
}

// True means the event type belongs to input, even when the event itself is dropped, such as an
// unmapped key; false is left for types without a case here.
bool SdlInputBackend::handle(const SDL_Event& ev, std::vector<InputEvent>* out) {
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a key held down gives a single KeyDown.
            if (ev.key.repeat) return true;
            KeyCode k = keyCode(ev.key.keysym.sym);
            if (k == KeyCode::None) return true;
            emit(keyEvent(k, ev.type == SDL_KEYDOWN), out);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;
            InputEvent e;
            e.kind = InputEvent::Kind::MouseMove;
            e.position = mouse_ = toPixels(float(ev.motion.x), float(ev.motion.y));
            emit(e, out);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) return true;
            // SDL numbers the middle button 2 and the right one 3, while the engine has right as 1
            // and middle as 2. Other buttons become -1 and are dropped, which also keeps b a valid
            // index into mouseDown_.
            int b = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1 : ev.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (b < 0) return true;
            // The move goes first so that the mouse is already at the click's position when the
            // button changes. It is sent even if the button event is then dropped as no change.
            InputEvent move;
            move.kind = InputEvent::Kind::MouseMove;
            move.position = mouse_ = toPixels(float(ev.button.x), float(ev.button.y));
            emit(move, out);
            bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            // After releaseAll has sent a button's up, the real one from SDL finds the state
            // already false and stops here, so the release is not reported twice.
            if (mouseDown_[b] == down) return true;
            mouseDown_[b] = down;
            InputEvent e;
            e.kind = down ? InputEvent::Kind::MouseButtonDown : InputEvent::Kind::MouseButtonUp;
            e.button = b;
            e.position = mouse_;
            emit(e, out);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, y down, so they scale by the
            // framebuffer size without toPixels: y = 0.25 on a height of 1200 gives 900.
            Vector2 p{ev.tfinger.x * float(pixelW_), (1.0f - ev.tfinger.y) * float(pixelH_)};
            long long sdlId = static_cast<long long>(ev.tfinger.fingerId);
            InputEvent e;
            e.position = p;
            if (ev.type == SDL_FINGERDOWN) {
                if (fingers_.count(sdlId)) return true;
                // With ids 1 and 3 in use, the next finger gets 2. The search reads
                // fingerPositions_, so an id is free again once its entry there is erased.
                int id = 1;
                while (fingerPositions_.count(id)) ++id;
                fingers_[sdlId] = id;
                fingerPositions_[id] = p;
                e.kind = InputEvent::Kind::TouchBegin;
                e.fingerId = id;
            } else {
                auto it = fingers_.find(sdlId);
                // A finger cancelled by releaseAll is no longer known: its later motions and its
                // lift are dropped until it touches down anew.
                if (it == fingers_.end()) return true;
                e.fingerId = it->second;
                if (ev.type == SDL_FINGERMOTION) {
                    e.kind = InputEvent::Kind::TouchMove;
                    fingerPositions_[e.fingerId] = p;
                } else {
                    e.kind = InputEvent::Kind::TouchEnd;
                    fingerPositions_.erase(e.fingerId);
                    fingers_.erase(it);
                }
            }
            emit(e, out);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // In the added event, which is a device index, but in the removed event it is the
            // joystick's instance id. The map is therefore keyed by the instance id, read once the
            // controller is open.
            if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) {
                int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                // Opening a controller that is already open returns the same handle with one more
                // reference, and this close gives that reference back.
                if (controllers_.count(id)) SDL_GameControllerClose(c);
                else controllers_[id] = c;
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(ev.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                controllers_.erase(it);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
            KeyCode k = controllerButton(ev.cbutton.button);
            if (k == KeyCode::None) return true;
            emit(keyEvent(k, down), out);
            // Sent for the release as well as the press, so Escape does not stay held.
            if (k == KeyCode::JoystickButton1) emit(keyEvent(KeyCode::Escape, down), out);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            bool known = false;
            GamepadAxis a = controllerAxis(ev.caxis.axis, known);
            if (!known) return true;
            float v = float(ev.caxis.value) / 32767.0f;
            if (a == GamepadAxis::LeftY || a == GamepadAxis::RightY) v = -v;  // up is positive
            InputEvent e;
            e.kind = InputEvent::Kind::GamepadAxisMotion;
            e.axis = a;
            // The raw value runs from -32768 to 32767, so full deflection to the negative side
            // divides to slightly beyond -1 and has to be clamped.
            e.value = std::clamp(v, -1.0f, 1.0f);
            emit(e, out);
            return true;
        }
        default:
            return false;
    }
}

void SdlInputBackend::releaseAll(std::vector<InputEvent>* out) {
    // A copy, because emit removes each released key from held_ while the loop runs. Mapped
    // gamepad buttons are in the list too, being keys like the others.
    std::vector<KeyCode> keys = held_;
    for (KeyCode k : keys) emit(keyEvent(k, false), out);
    for (int b = 0; b < 3; ++b) {
        if (!mouseDown_[b]) continue;
        mouseDown_[b] = false;
        InputEvent e;
        e.kind = InputEvent::Kind::MouseButtonUp;
        e.button = b;
        e.position = mouse_;
        emit(e, out);
    }
    for (auto& [id, p] : fingerPositions_) {
        InputEvent e;
        e.kind = InputEvent::Kind::TouchCancel;
        e.fingerId = id;
        e.position = p;
        emit(e, out);
    }
    // Emptied after the loop, which still reads the last positions for the cancel events.
    fingers_.clear();
    fingerPositions_.clear();
    // Centres the left stick, whose last reported deflection would otherwise stand; sent even if
    // it was at rest.
    for (GamepadAxis a : {GamepadAxis::LeftX, GamepadAxis::LeftY}) {
        InputEvent e;
        e.kind = InputEvent::Kind::GamepadAxisMotion;
        e.axis = a;
        e.value = 0;
        emit(e, out);
    }
}

void SdlInputBackend::pollEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

}  // namespace flume
