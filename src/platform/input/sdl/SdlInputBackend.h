#pragma once
// The player's raw input: SDL's mouse, touch, keyboard and game-controller events turned into
// the engine's input events, in framebuffer pixels with the origin at the bottom-left. The player
// hands every SDL event to handle(); InputSystem drains them at the start of the next frame.
//
// Touch fingers get ids from 1 up (0 is the mouse standing in for a finger), the lowest free one
// at each touch-down. Mouse events SDL makes up from touches are ignored, so a tap counts once.
// Game controllers: A B X Y are buttons 0 to 3, the shoulders 4 and 5, Back 6, Start 7, the stick
// presses 8 and 9; the d-pad is the arrow keys, and B is also the back key (Escape), as on phones.
#include <map>
#include <vector>

#include "platform/input/InputBackend.h"

union SDL_Event;

namespace flume {

class SdlInputBackend final : public InputBackend {
public:
    SdlInputBackend();
    ~SdlInputBackend() override;

    // The window's size in points (SDL's mouse units) and its framebuffer in pixels.
    void setViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // Translates one SDL event; the translated events are also appended to `out` when given (the
    // player's key mapping reads them). Returns whether the event was input.
    bool handle(const SDL_Event& e, std::vector<InputEvent>* out = nullptr);
    void pollEvents(std::vector<InputEvent>& out) override;

    // Releases every held key, button and finger (the window lost focus: their ups would never come).
    void releaseAll(std::vector<InputEvent>* out = nullptr);

    // The engine key of an SDL key code, or KeyCode::None.
    static KeyCode keyCode(int sdlKeycode);
    // A mouse position (window points, y down) in framebuffer pixels with y up.
    Vector2 toPixels(float x, float y) const;

private:
    void emit(const InputEvent& e, std::vector<InputEvent>* out);

    std::vector<InputEvent> queue_;
    std::map<long long, int> fingers_;          // SDL finger id -> engine finger id
    std::map<int, Vector2> fingerPositions_;    // engine finger id -> last position
    std::vector<KeyCode> held_;
    std::map<int, void*> controllers_;           // joystick instance id -> SDL_GameController
    int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
    bool mouseDown_[3] = {false, false, false};
    Vector2 mouse_;
};

}  // namespace flume
