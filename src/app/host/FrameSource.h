#pragma once
// What gives the host loop its frames: the window (the wall clock, SDL's events, drawing and the
// buffer swap), the bot's tour of the levels or a scenario (a fixed frame time, the bot's or the
// script's hands on the controls, a check after each frame), a plain run of fixed frames, or a
// browser's frame callback. The loop calls, for each frame, beginFrame, then the engine's tick
// (render inside it, at the frame's render step), then endFrame.
#include <optional>

namespace flume {

class FrameSource {
public:
    virtual ~FrameSource() = default;

    // Before the frame: the source's input goes in (events pumped, controls pressed) and the
    // frame's time comes back in seconds; nothing when the source has no more frames to give.
    virtual std::optional<float> beginFrame() = 0;
    // At the frame's render step, after late update: a window draws here; headless sources do not.
    virtual void render() {}
    // After the frame: present it, or check what it did.
    virtual void endFrame() {}
    // True once the run is over; read between frames.
    virtual bool finished() const { return false; }
    // The process's exit code for the run: 0 success, 1 a failed check or an unfinished level.
    virtual int exitCode() const { return 0; }
};

}  // namespace flume
