#pragma once
// One run of the game inside this process, made as `flume --headless` makes it (the same session,
// content, scenes and bot), for the soak tests and the benchmarks: load a level, press what a
// player presses, let the bot steer, and read the counts the engine keeps.
#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/bot/AutoplayBot.h"
#include "app/host/FixedFrames.h"
#include "app/host/GameSession.h"
#include "app/host/HostLoop.h"
#include "app/host/Options.h"

namespace flume {
class gameManager;
}

namespace flume::test {

// What a scene load must give back when it replaces a scene: every count the engine exposes.
struct GameCounts {
    std::size_t objects = 0, gameObjects = 0, liveBehaviours = 0, routines = 0, timers = 0;
    std::size_t bodies = 0, voices = 0;
    std::size_t components() const { return objects - gameObjects; }
    bool operator==(const GameCounts&) const = default;
};
std::ostream& operator<<(std::ostream& o, const GameCounts& c);

enum class LevelOutcome { Playing, Completed, Failed };

class GameRun {
public:
    // The headless runner's options with an in-memory store, at frame time `dt`.
    static Options headlessOptions(float dt = 1.0f / 60.0f);

    explicit GameRun(const Options& options = headlessOptions());
    ~GameRun();

    GameSession& session() { return *session_; }
    Engine& engine() { return session_->engine(); }
    AutoplayBot& bot() { return *bot_; }
    float dt() const { return options_.dt; }

    // One frame through the host loop, the bot's hands on the controls first (when it steers).
    void frame() { loop_->step(); }
    // The bot's tour of levels [from, to] from the scene on screen, as `flume --headless
    // --autoplay` plays it, one line per level to `out`; its exit code.
    int playLevels(int from, int to, std::ostream& out);
    // Frames until `done` holds or `seconds` of frame time have passed; true when done.
    bool runUntil(double seconds, const std::function<bool()>& done);

    // "GamePlay" at level `number` (from 1), up to its first frame; then OK on the objective and
    // the bot on the controls when `botSteers`.
    void enterLevel(int number, bool botSteers = true);
    // Presses the button bound to `handler`; "" when it was pressed, else why not.
    std::string press(const std::string& handler);
    // Frames until the press goes through (a fading overlay may still cover the button); "" when
    // it did within `seconds`, else why not.
    std::string pressWhenReady(const std::string& handler, double seconds = 3);
    // Holds or releases the control bound to `handler`; "" when done, else why not.
    std::string hold(const std::string& handler, bool down);

    // Scene loads so far; a load is counted when the new scene is built.
    int sceneLoads() const { return *sceneLoads_; }
    // Frames until a scene load after the call has happened and the new scene's first frame has
    // run; false when none came within `seconds`.
    bool untilNextSceneFrame(double seconds);

    gameManager* level() const;  // the running level's controller, or null
    LevelOutcome outcome() const;
    GameCounts counts();

private:
    Options options_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<AutoplayBot> bot_;
    std::unique_ptr<FixedFrames> frames_;
    std::unique_ptr<HostLoop> loop_;
    std::shared_ptr<int> sceneLoads_ = std::make_shared<int>(0);
};

}  // namespace flume::test
