#pragma once
// The command line of `flume`, for the windowed player and the headless runner alike.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Application.h"

namespace flume {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool window = false;             // --window: the bot or a script shown in a window
    bool autoplay = false;
    int levelFrom = 1, levelTo = 0;  // levelTo 0: through the last level
    int novice = 0;                  // --novice N: the bot rides each level N times as a newcomer
    std::string script;
    std::string scene;               // empty: the splash screen
    std::string prefs;               // empty: the default file; ":memory:" for none
    RuntimePlatform platform = RuntimePlatform::Android;
    bool offline = false;
    bool adsFill = true;
    std::uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
    bool dtGiven = false;
    std::string logFile;
    bool verbose = false;
    int width = 540, height = 960;
    bool fullscreen = false;
    std::string screenshot;
    float after = 0;
    bool afterGiven = false;
};

struct OptionsParse {
    Options options;
    std::string error;  // one line, for standard error; the program then exits with code 2
    bool ok() const { return error.empty(); }
};

OptionsParse parseOptions(const std::vector<std::string>& args);
std::string usageText();

}  // namespace flume
