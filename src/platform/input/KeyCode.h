#pragma once
// Keys of the keyboard, the mouse buttons and the gamepad buttons, as Input reads them.
#include <optional>
#include <string_view>

namespace flume {

enum class KeyCode {
    None = 0,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    KeypadEnter,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    // Mouse buttons as keys: Mouse0 is the left button.
    Mouse0,
    Mouse1,
    Mouse2,
    // Gamepad buttons: 0 south (A), 1 east (B), 2 west (X), 3 north (Y), 4/5 shoulders,
    // 6 back, 7 start, 8/9 stick presses.
    JoystickButton0,
    JoystickButton1,
    JoystickButton2,
    JoystickButton3,
    JoystickButton4,
    JoystickButton5,
    JoystickButton6,
    JoystickButton7,
    JoystickButton8,
    JoystickButton9,
    Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// "Escape", "LeftArrow", "A", "F3", "Mouse0"...: the enumerator's own name.
std::string_view keyCodeName(KeyCode k);
// The inverse of keyCodeName, exact and case-sensitive; nothing for an unknown name.
std::optional<KeyCode> keyCodeFromName(std::string_view name);

// KeyCode::JoystickButton0 + i for i in [0, 9]; KeyCode::None outside.
KeyCode joystickButton(int i);
// KeyCode::Mouse0 + button for button in [0, 2]; KeyCode::None outside.
KeyCode mouseButtonKey(int button);

}  // namespace flume
