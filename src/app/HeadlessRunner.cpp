/*
 * Runs the game without a window in one of three ways: a script, autoplay over a range of levels,
 * or a plain timed run. The script is parsed before the session starts, and the bot exists before
 * the first scene is entered. A script wins when autoplay is asked for too. Exit code 2 means a
 * malformed script or a session that did not start, and 1 means failed checks in a script.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/AutoplayBot.h"
#include "app/GameScenarioHooks.h"
#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "platform/ads/AdNetwork.h"

namespace flume {

int HeadlessRunner::run() {
    // A malformed script stops before anything runs.
    std::vector<ScenarioCommand> script;
    if (!options_.script.empty()) {
        std::ifstream in(options_.script, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        ScenarioParse parse = ScenarioScript::parse(ss.str());
        if (!parse.ok()) {
            std::fprintf(stderr, "%s: %s\n", options_.script.c_str(), parse.error.c_str());
            return 2;
        }
        script = std::move(parse.commands);
    }

    GameSession session(options_);
    if (std::string err = session.start(); !err.empty()) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 2;
    }
    AutoplayBot bot(session);
    session.enterFirstScene();

    if (!options_.script.empty()) {
        ScenarioHooks hooks = gameScenarioHooks(session.engine(), bot);
        ScenarioRunner runner(session.engine(), session.capture(), options_.dt, hooks);
        int failed = runner.run(script, std::cout);
        return failed == 0 ? 0 : 1;
    }
    if (options_.autoplay) return bot.playLevels(options_.levelFrom, options_.levelTo, std::cout);

    // Nothing asked: run the game a while, as a smoke test of the build.
    float seconds = options_.afterGiven ? options_.after : 10.0f;
    // Counts frame time, not wall time: 10 s at a dt of 0.02 is about 500 frames, however long
    // they take.
    for (float t = 0; t < seconds; t += options_.dt) bot.frame();
    std::cout << "ran " << seconds << " s of game time headless; see flume --help for --autoplay and --script\n";
    return 0;
}

}  // namespace flume
