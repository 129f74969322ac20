#pragma once
// One run of the game, as both the headless runner and the windowed player start it: the log
// sinks, the preference store, the engine with the platform the game is told it runs on, the
// content and the scenes, then the splash screen.
#include <memory>
#include <string>

#include "app/host/Options.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace flume {

struct GameContent;

class GameSession {
public:
    explicit GameSession(const Options& options);
    ~GameSession();

    // Loads content and opens the store; on failure returns the one-line reason (exit code 2),
    // an unknown --scene among them.
    std::string start();
    // Loads the first scene: the one --scene names, else "Splash".
    void enterFirstScene();

    Engine& engine() { return *engine_; }
    const Options& options() const { return options_; }
    std::shared_ptr<CaptureSink> capture() const { return capture_; }
    std::shared_ptr<const GameContent> content() const { return content_; }

private:
    Options options_;
    std::shared_ptr<CaptureSink> capture_;
    std::shared_ptr<LogSink> stderrSink_, stdoutSink_, fileSink_;
    PrefStore store_;
    PrefStore* previousStore_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<const GameContent> content_;
};

}  // namespace flume
