#pragma once
// What drives a run's frames besides a person at the window, as the command line asks: a scenario
// (--script) or the bot's tour of the levels (--autoplay). The headless runner and the window both
// run them; in the window they drive the frames while the window still draws each one.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/host/Options.h"
#include "app/scenario/ScenarioScript.h"

namespace flume {

class AutoplayBot;
class FrameSource;
class GameSession;

class RunDriver {
public:
    explicit RunDriver(const Options& options);
    ~RunDriver();

    // Reads and parses the script before anything of the game starts: "" or the one line to print
    // (exit code 2).
    std::string prepare();
    // Once the session has entered its first scene: the source that drives the frames, or null
    // when neither a script nor the bot is asked for. The results go to `out`.
    FrameSource* start(GameSession& session, std::ostream& out);

private:
    Options options_;
    ScenarioProgram script_;
    std::unique_ptr<AutoplayBot> bot_;
    std::unique_ptr<FrameSource> source_;
};

}  // namespace flume
