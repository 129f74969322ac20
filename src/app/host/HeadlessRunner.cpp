/*
 * Prepares the script, starts the session, enters the first scene, and then loops over the
 * driver's source, or over plain fixed frames when there is none.
 */
#include "app/host/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/host/FixedFrames.h"
#include "app/host/GameSession.h"
#include "app/host/HostLoop.h"
#include "app/host/RunDriver.h"

namespace flume {

int HeadlessRunner::run() {
    // A malformed script stops before anything runs.
    RunDriver driver(options_);
    if (std::string err = driver.prepare(); !err.empty()) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 2;
    }
    GameSession session(options_);
    if (std::string err = session.start(); !err.empty()) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 2;
    }
    session.enterFirstScene();

    if (FrameSource* source = driver.start(session, std::cout)) return HostLoop(session.engine(), *source).run();

    // Nothing asked: run the game a while, as a smoke test of the build.
    const float seconds = options_.afterGiven ? options_.after : 10.0f;
    // Part of a frame counts as a whole one: 1 s at 0.3 is 3.33 frames, so 4 run. With --after 0
    // the ceil gives zero and nothing below it, so FixedFrames ends at once and does not take the
    // count as endless.
    const double count = std::min(std::ceil(seconds / options_.dt - 1e-6), 1e12);
    FixedFrames frames(options_.dt, static_cast<long long>(count));
    HostLoop(session.engine(), frames).run();
    std::cout << "ran " << seconds << " s of game time headless; see flume --help for --autoplay and --script\n";
    return 0;
}

}  // namespace flume
