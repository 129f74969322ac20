#pragma once
// The windowed player: the game of a GameSession in an SDL window, drawn with OpenGL, heard through
// SDL's audio, played with the mouse (as the first finger), touch, keyboard and gamepad.
//
// It is the host loop's frame source in a window: before each frame it pumps the window's events,
// at the frame's render step it draws, after the frame it presents (swaps the buffers). The frame time is the wall
// clock's, unless the bot (--autoplay) or a script (--script) drives the frames at the fixed frame
// time: then they act and check, and the window still shows and sounds every frame.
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

#include "app/player/AdOverlay.h"
#include "app/player/ControlMapper.h"
#include "app/player/FrameProfiler.h"
#include "app/host/FrameSource.h"
#include "app/host/GameSession.h"
#include "app/host/Options.h"
#include "app/host/RunDriver.h"
#include "app/player/StatsOverlay.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlWindow.h"

union SDL_Event;

namespace flume {

class SdlInputBackend;

// The player as this build's host runs it (app/player/desktop/RunPlayer.cpp, app/browser/RunPlayer.cpp):
// the process's exit code, or in a browser 0 once the game is up and the page calls its frames.
int runPlayer(const Options& options);

class Player : public FrameSource {
public:
    explicit Player(const Options& options);
    ~Player() override;

    // Opens the window and its sound and enters the first scene: 0 when the game is up, else the
    // process's exit code (2 bad input, 1 no window). A host that calls once per frame steps a
    // HostLoop over the player from then on.
    int start();
    // start(), then the frames until the window closes, a screenshot is written or the driven run
    // ends; the process's exit code.
    int run();
    // After the last frame: logs the frame times and gives the process's exit code.
    int finish();
    Engine& engine() { return session_.engine(); }
    // Where the frames' time goes lately (averages over about half a second).
    const FrameProfiler::Times& frameTimes() const { return profiler_->average(); }
    // True while the bot or a script drives the frames at the fixed frame time.
    bool driven() const { return driven_ != nullptr; }
    // Off: the frames still run whole (update, physics, sound) but draw nothing, for a host that
    // runs several frames of a driven run for each one it shows.
    void setDrawing(bool on) { drawing_ = on; }

    std::optional<float> beginFrame() override;
    void render() override;
    void endFrame() override;
    bool finished() const override { return quit_; }
    int exitCode() const override;

    // Where F12 saves its pictures: $XDG_PICTURES_DIR, the user-dirs setting, or ~/Pictures.
    static std::string picturesFolder();

private:
    std::string open();
    void handle(const SDL_Event& e);
    void updateViewport();
    // The driven run is over: the window closes, or first draws one more frame for --screenshot.
    void drivenRunEnded();
    bool screenshotDue() const;
    int saveScreenshot(const std::string& path);
    void stop(int code);

    Options options_;
    GameSession session_;
    RunDriver driver_;
    FrameSource* driven_ = nullptr;  // the bot's tour or the script, while it drives the frames
    GlWindow window_;
    gl::GlRenderer renderer_;
    SdlInputBackend* input_ = nullptr;  // owned by the engine's InputSystem
    ControlMapper mapper_;
    AdOverlay ads_;
    StatsOverlay stats_;
    std::unique_ptr<FrameProfiler> profiler_;
    int pixelW_ = 0, pixelH_ = 0;
    bool quit_ = false, f12_ = false, drawEveryFrame_ = true, firstFrame_ = true, captureNow_ = false;
    bool shot_ = false, wasDriven_ = false, drawn_ = false, drawing_ = true;
    int exitCode_ = 0, drivenExit_ = 0;
    long long frames_ = 0;
    bool pace_ = false;
    double eventTime_ = 0;                                       // engine real time of the frame to come
    double lastFrameEnd_ = 0, started_ = 0, lastFrameStart_ = 0;  // wall seconds
};

}  // namespace flume
