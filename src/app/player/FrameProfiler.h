#pragma once
// Where a player frame's time goes, for the F3 overlay: update (everything the engine's tick does
// but the physics world's steps, the drawing and the buffer swap), physics (the world's steps,
// timed by two marker services around it), render (issuing the scene and the UI), swap (the wait
// at the buffer swap: vsync, and the rasteriser's work on a software renderer) and the whole frame
// from one start to the next. Figures are averages over about half a second.
#include <chrono>

namespace flume {

class Engine;

class FrameProfiler {
public:
    struct Times {
        double frame = 0, update = 0, physics = 0, render = 0, swap = 0;  // milliseconds
    };

    // Installs the physics markers in `engine`.
    explicit FrameProfiler(Engine& engine);

    void tickStarted();
    void tickEnded();
    void renderStarted();
    void renderEnded();
    void swapStarted();
    void swapEnded();

    const Times& average() const { return average_; }
    double fps() const { return average_.frame > 0 ? 1000.0 / average_.frame : 0; }

    // Internal, for the markers.
    void physicsStarted();
    void physicsEnded();

private:
    using Clock = std::chrono::steady_clock;
    static double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

    Clock::time_point tickStart_, renderStart_, swapStart_, physicsStart_;
    bool started_ = false;
    double physics_ = 0, render_ = 0, swap_ = 0;
    Times sum_, average_;
    int frames_ = 0;
};

}  // namespace flume
