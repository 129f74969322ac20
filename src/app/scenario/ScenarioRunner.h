#pragma once
// Runs a parsed scenario against the running game, as a frame source at the fixed frame time: each
// command acts on the engine, the store, the widgets or the test ad network, or checks them. The
// commands that take no frame run between frames, up to the next that waits for frames (`frames`,
// `wait`, the `until-` checks), whose frames the runner then gives the loop one at a time. A failed
// check prints "line N: expected ..., got ..." and the run goes on; the last line is
// "N passed, M failed".
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host/FrameSource.h"
#include "app/scenario/ScenarioMarks.h"
#include "app/scenario/ScenarioProgram.h"
#include "app/scenario/ScenarioRecords.h"
#include "platform/core/Log.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Rect.h"

namespace flume {

class AudioMixer;
class Engine;

// What the runner needs of the game beyond the engine layer.
struct ScenarioHooks {
    std::function<void(bool fill)> setAdsFill;
    // "watch", "close" or "fail-show"; returns "" when an open full-screen ad was finished, else why
    // not (closing, and leaving an interstitial, needs its close control, which shows after a moment).
    std::function<std::string(const std::string& how)> finishAd;
    std::function<bool()> bannerShown;
    // The banner's strip on the screen, in pixels from the lower-left corner, while it is shown.
    std::function<std::optional<Rect>()> bannerRect;
    std::function<void(bool on)> setBot;
    // Before each frame the script runs (the bot steers then, when on).
    std::function<void()> beforeFrame;
    // Invokes a handler of a live component by its binding name; "" when done, else what was wrong.
    std::function<std::string(const std::string& handler)> call;
    // Puts the held rider at a point; "" when done, else why not.
    std::function<std::string(Vector3 point)> placeRider;
    // The mixer the game's volumes drive, or null.
    std::function<AudioMixer*()> mixer;
};

class ScenarioRunner : public FrameSource {
public:
    ScenarioRunner(Engine& engine, std::shared_ptr<CaptureSink> log, float dt, ScenarioHooks hooks,
                   ScenarioProgram commands, std::ostream& out);

    std::optional<float> beginFrame() override;
    void endFrame() override;
    bool finished() const override { return finished_; }
    int exitCode() const override { return failed_ == 0 ? 0 : 1; }
    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    // Frames a command waits for, and for an `until-` check what ends the wait early and what it
    // reports when the frames run out.
    struct Wait {
        const ScenarioCommand* command = nullptr;
        long long framesLeft = 0;
        std::function<bool()> done;
        std::function<std::string()> failure;
    };

    // "" when the command did what it should, else the "expected ..., got ..." text. A command
    // that takes frames sets the wait (frames() or until()); its outcome comes after them.
    std::string execute(const ScenarioCommand& c);
    bool countsAsCheck(const ScenarioCommand& c) const;
    void frames(long long n);
    // Waits until `done` holds after a frame, for at most `seconds` of frame time; "" when it holds
    // now or the wait is set, else `failure()`.
    std::string until(double seconds, std::function<bool()> done, std::function<std::string()> failure);
    void report(const ScenarioCommand& c, const std::string& failure);
    // The number of the first log line after the cursor that reads `line`.
    std::optional<std::size_t> findLog(const std::string& line);
    std::string droppedSinceCursor() const;  // what the log let go after the cursor, or ""

    Engine& engine_;
    std::shared_ptr<CaptureSink> log_;
    float dt_;
    ScenarioHooks hooks_;
    ScenarioProgram commands_;
    std::ostream& out_;
    std::size_t next_ = 0;
    // The command running now, whole; a wait refers to it until its frames have run.
    ScenarioCommand current_;
    long long framesRun_ = 0;  // the script's time, in frames
    std::optional<Wait> wait_;
    bool finished_ = false;
    std::size_t cursor_ = 0;
    ScenarioRecords records_;
    ScenarioMarks marks_;
    int passed_ = 0, failed_ = 0;
};

}  // namespace flume
