/*
 * Converts between key codes, their names and the numbers of mouse and gamepad buttons. The name
 * table is indexed by the enumeration value, so both must keep the same order, and a new key has
 * to be inserted at the same place in each.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace flume {

namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    "Backspace",
    "Tab",
    "Return",
    "Escape",
    "Space",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "LeftArrow",
    "RightArrow",
    "UpArrow",
    "DownArrow",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "KeypadEnter",
    "Minus",
    "Equals",
    "Comma",
    "Period",
    "Slash",
    "Mouse0",
    "Mouse1",
    "Mouse2",
    "JoystickButton0",
    "JoystickButton1",
    "JoystickButton2",
    "JoystickButton3",
    "JoystickButton4",
    "JoystickButton5",
    "JoystickButton6",
    "JoystickButton7",
    "JoystickButton8",
    "JoystickButton9",
};

// A name missing before either of these entries shifts the table and stops the build here.
static_assert(kNames[static_cast<int>(KeyCode::JoystickButton9)] == "JoystickButton9");
static_assert(kNames[static_cast<int>(KeyCode::F12)] == "F12");

}  // namespace

// Values outside the table give "None", the same text as KeyCode::None itself.
std::string_view keyCodeName(KeyCode k) {
    int i = static_cast<int>(k);
    return i >= 0 && i < kKeyCodeCount ? kNames[i] : std::string_view("None");
}

// The match is exact and case-sensitive. "None" is found and yields KeyCode::None, while an
// unknown name yields nullopt.
std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    for (int i = 0; i < kKeyCodeCount; ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

// Relies on the ten joystick codes being consecutive: 3 gives JoystickButton3, and 10 or -1 gives
// None.
KeyCode joystickButton(int i) {
    return i >= 0 && i <= 9 ? static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + i)
                            : KeyCode::None;
}

// Same scheme for the mouse: 1 gives Mouse1, and 3 gives None, which InputSystem uses to drop the
// event.
KeyCode mouseButtonKey(int button) {
    return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
                                      : KeyCode::None;
}

}  // namespace flume
