#pragma once
// `flume --headless`: the game without a window or sound device, at a fixed frame time. It runs
// a scenario (--script), lets the bot play (--autoplay), or runs the game for a while.
#include "app/host/Options.h"

namespace flume {

class HeadlessRunner {
public:
    explicit HeadlessRunner(const Options& options) : options_(options) {}
    // The process's exit code: 0 success, 1 failed checks or an unfinished level, 2 bad input.
    int run();

private:
    Options options_;
};

}  // namespace flume
