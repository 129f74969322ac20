#pragma once
// Runs a parsed scenario against the running game: each command acts on the engine, the store,
// the widgets or the test ad network, or checks them. A failed check prints
// "line N: expected ..., got ..." and the run goes on; the last line is "N passed, M failed".
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScenarioScript.h"
#include "platform/core/Log.h"

namespace flume {

class Engine;

// What the runner needs of the game beyond the engine layer.
struct ScenarioHooks {
    std::function<void(bool fill)> setAdsFill;
    // "watch", "close" or "fail-show"; returns "" when an open full-screen ad was finished, else why
    // not (closing, and leaving an interstitial, needs its close control, which shows after a moment).
    std::function<std::string(const std::string& how)> finishAd;
    std::function<bool()> bannerShown;
    std::function<void(bool on)> setBot;
    // Runs one frame of the game (the bot steers inside it when on).
    std::function<void()> frame;
};

class ScenarioRunner {
public:
    ScenarioRunner(Engine& engine, std::shared_ptr<CaptureSink> log, float dt, ScenarioHooks hooks);
    // Returns the number of failed checks.
    int run(const std::vector<ScenarioCommand>& commands, std::ostream& out);
    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    // "" when the command did what it should, else the "expected ..., got ..." text.
    std::string execute(const ScenarioCommand& c);
    bool countsAsCheck(const ScenarioCommand& c) const;
    void frames(long long n);
    // Runs frames until `done` or until `seconds` of frame time have passed; true when done.
    bool until(double seconds, const std::function<bool()>& done);
    std::optional<std::size_t> findLog(const std::string& line) const;

    Engine& engine_;
    std::shared_ptr<CaptureSink> log_;
    float dt_;
    ScenarioHooks hooks_;
    std::size_t cursor_ = 0;
    int passed_ = 0, failed_ = 0;
};

}  // namespace flume
