/*
 * Runs one headless game in process for tests that step it frame by frame. The constructor starts
 * the session and stacks the bot, the frame source and the host loop on top of it. Waiting goes
 * through runUntil, which steps that loop and tests a condition after every frame, so presses,
 * scene changes and level entry are built from small polled conditions. A shared counter, raised
 * by the engine's scene-loaded event, tells the waiting code that a new scene has arrived.
 */
#include "soak/GameRun.h"

#include <cmath>
#include <stdexcept>

#include "app/bot/AutoplayLevels.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/ui/UiFinger.h"
#include "platform/ui/UiSystem.h"
#include "playflow/gameManager.h"

namespace flume::test {

std::ostream& operator<<(std::ostream& o, const GameCounts& c) {
    return o << "{objects " << c.objects << ", game objects " << c.gameObjects << ", components " << c.components()
             << ", live behaviours " << c.liveBehaviours << ", routines " << c.routines << ", timers " << c.timers
             << ", bodies " << c.bodies << ", voices " << c.voices << "}";
}

Options GameRun::headlessOptions(float dt) {
    Options o;
    o.headless = true;
    o.prefs = ":memory:";
    o.dt = dt;
    o.dtGiven = true;
    return o;
}

GameRun::GameRun(const Options& options) : options_(options) {
    session_ = std::make_unique<GameSession>(options_);
    if (std::string error = session_->start(); !error.empty()) throw std::runtime_error(error);
    bot_ = std::make_unique<AutoplayBot>(*session_);
    frames_ = std::make_unique<FixedFrames>(options_.dt, -1, bot_.get());
    loop_ = std::make_unique<HostLoop>(engine(), *frames_);
    // The handler holds the counter weakly and not `this`, so an event that fires once the counter
    // is gone does nothing.
    std::weak_ptr<int> loads = sceneLoads_;
    engine().scenes().sceneLoaded.add([loads](Scene&, LoadSceneMode) {
        if (auto n = loads.lock()) ++*n;
    });
}

GameRun::~GameRun() {
    // Users go before what they use: the loop refers to the frames, the frames point at the bot,
    // and the bot refers to the session.
    loop_.reset();
    frames_.reset();
    bot_.reset();
    session_.reset();
}

int GameRun::playLevels(int from, int to, std::ostream& out) {
    AutoplayLevels tour(*session_, *bot_, from, to, out);
    return HostLoop(engine(), tour).run();
}

bool GameRun::runUntil(double seconds, const std::function<bool()>& done) {
    if (done()) return true;
    // A part frame counts as a whole one, but rounding noise must not add a frame: at a dt of
    // 0.04f one second divides to about 25.0000006, which would give 26 without the 1e-6.
    const long long frames = static_cast<long long>(std::ceil(seconds / options_.dt - 1e-6));
    for (long long i = 0; i < frames; ++i) {
        frame();
        if (done()) return true;
    }
    return false;
}

void GameRun::enterLevel(int number, bool botSteers) {
    PlayerPrefs::setInt(PrefKeys::Level_Number, number);
    const int before = sceneLoads();
    engine().scenes().loadScene("GamePlay");
    // Ticking the engine directly bypasses the host loop, so the bot takes no part in these two
    // frames.
    engine().tick(options_.dt);  // the load happens at the end of this frame...
    if (sceneLoads() == before) throw std::runtime_error("GamePlay did not load");
    engine().tick(options_.dt);  // ...and this is the level's first frame
    if (std::string why = pressWhenReady("gameManager.OK_Objective"); !why.empty()) throw std::runtime_error(why);
    // Until this line the bot keeps the steering setting it had before the call.
    bot_->setSteering(botSteers);
}

std::string GameRun::press(const std::string& handler) {
    UiActionResult r = UiFinger::current().clickButton(handler);
    return r ? "" : r.message();
}

std::string GameRun::pressWhenReady(const std::string& handler, double seconds) {
    std::string why;
    // The press is itself the condition, so it is tried before the first frame and stops at its
    // first success; on a timeout `why` holds the last refusal.
    runUntil(seconds, [&] { return (why = press(handler)).empty(); });
    return why;
}

std::string GameRun::hold(const std::string& handler, bool down) {
    UiFinger& ui = engine().service<UiFinger>();
    UiActionResult r = down ? ui.holdControl(handler) : ui.releaseControl(handler);
    return r ? "" : r.message();
}

bool GameRun::untilNextSceneFrame(double seconds) {
    const int before = sceneLoads();
    if (!runUntil(seconds, [&] { return sceneLoads() != before; })) return false;
    frame();
    return true;
}

gameManager* GameRun::level() const { return gameManager::instance.get(); }

LevelOutcome GameRun::outcome() const {
    // With no controller the answer is Playing, so a caller polling for an end keeps waiting.
    gameManager* gm = level();
    if (!gm) return LevelOutcome::Playing;
    auto shown = [&](std::size_t i) { return i < gm->Dialogs.size() && gm->Dialogs[i] && gm->Dialogs[i]->activeSelf(); };
    if (shown(1)) return LevelOutcome::Completed;  // the completion panel
    if (shown(3)) return LevelOutcome::Failed;     // the fail panel
    return LevelOutcome::Playing;
}

GameCounts GameRun::counts() {
    const EngineCounts e = engine().counts();
    GameCounts c;
    c.objects = e.objects;
    c.gameObjects = e.gameObjects;
    c.liveBehaviours = e.liveBehaviours;
    c.routines = e.routines;
    c.timers = e.timers;
    c.bodies = engine().service<PhysicsWorld>().bodyCount();
    c.voices = engine().service<AudioSystem>().playingVoiceCount();
    return c;
}

}  // namespace flume::test
