#pragma once
// The one loop that owns the frame, whoever hosts the game: the window, the headless runner, a
// browser that calls once per frame. Each frame it asks its source for the input and the frame
// time, ticks the engine once (the source draws at the frame's render step), and lets the source
// present or check the frame. Stopping is a flag read between frames: nothing throws across one.
#include "app/host/FrameSource.h"

namespace flume {

class Engine;

class HostLoop {
public:
    HostLoop(Engine& engine, FrameSource& source) : engine_(engine), source_(source) {}

    // One frame, as a browser's frame callback runs it; false, with no frame run, once the loop
    // has stopped (the source has finished, or had no frame to give).
    bool step();
    // Frames until the loop stops; the run's exit code.
    int run();
    // Stops the loop before its next frame.
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    int exitCode() const { return source_.exitCode(); }
    long long frames() const { return frames_; }

private:
    Engine& engine_;
    FrameSource& source_;
    bool stopped_ = false;
    long long frames_ = 0;
};

}  // namespace flume
