#pragma once
// The windowed player: the game of a GameSession in an SDL window, drawn with OpenGL, heard through
// SDL's audio, played with the mouse (as the first finger), touch, keyboard and gamepad.
//
// It runs inside the engine's frame: a hook service pumps the window's events at the very start
// of each frame (before Input) and draws in the frame's render step, so whatever drives the frames
// (the player's own loop, or the autoplay bot's) is seen and heard.
//
//   --screenshot FILE --after S   plays S seconds of game time at the fixed frame time, writes the
//                                 PNG of that frame and exits (also with SDL_VIDEODRIVER=offscreen
//                                 and no display); with --autoplay or --script and no --after, the
//                                 frame after the bot's last level or the script's last command
//   F12                           saves a screenshot in the pictures folder
//   F3                            frame-time overlay
#include <memory>
#include <string>
#include <vector>

#include "app/AdOverlay.h"
#include "app/ControlMapper.h"
#include "app/FrameProfiler.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/StatsOverlay.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlWindow.h"

union SDL_Event;

namespace flume {

class SdlInputBackend;

// Returns the process's exit code.
int runPlayer(const Options& options);

class Player {
public:
    explicit Player(const Options& options);
    ~Player();
    int run();

    // The hook service's calls.
    void beginFrame();
    void renderFrame();
    void endFrame();

    // Where F12 saves its pictures: $XDG_PICTURES_DIR, the user-dirs setting, or ~/Pictures.
    static std::string picturesFolder();

private:
    std::string open();
    void handle(const SDL_Event& e);
    void updateViewport();
    bool screenshotDue() const;
    int saveScreenshot(const std::string& path);
    void stop(int code);

    Options options_;
    GameSession session_;
    GlWindow window_;
    gl::GlRenderer renderer_;
    SdlInputBackend* input_ = nullptr;  // owned by the engine's InputSystem
    ControlMapper mapper_;
    AdOverlay ads_;
    StatsOverlay stats_;
    std::unique_ptr<FrameProfiler> profiler_;
    int pixelW_ = 0, pixelH_ = 0;
    bool quit_ = false, f12_ = false, drawEveryFrame_ = true, driven_ = false, firstFrame_ = true, captureNow_ = false;
    int exitCode_ = 0;
    long long frames_ = 0;
    bool pace_ = false;
    double lastFrameEnd_ = 0, started_ = 0;  // wall seconds
};

}  // namespace flume
