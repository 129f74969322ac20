// Figures of the game in this process, headless at 60 frames a second, as `flume --headless` runs:
//   simulation speed - each level played whole by the bot: simulated seconds per wall second
//   engine overhead  - GamePlay frames against bare Bullet stepping of the identical world, which
//                      follows the engine's step by step (bench/MirrorWorld.h), per simulated second
//   retry            - Retry pressed to the end of the new level's first frame, all fifteen levels'
//                      contents in the scene (median)
//   memory growth    - resident size after 1,000 retries against before them
//   level load       - "GamePlay" loaded to its first frame with a level shown: the first show of
//                      each level, which builds its geometry and content, and a later one
//   growth           - the cost of a simulated second of a ride down level 15's slide repeated five
//                      times (its coins and obstacles with it) against the level as it is
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "bench/MirrorWorld.h"
#include "bench/PhysicsTimer.h"
#include "playflow/gameManager.h"
#include "soak/GameRun.h"
#include "soak/RepeatedLevel.h"

namespace {

using Clock = std::chrono::steady_clock;
using flume::test::GameRun;
using flume::test::LevelOutcome;

constexpr int kLevels = 15;
constexpr float kFixedDt = 0.02f;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }
const char* verdict(bool holds) { return holds ? "holds" : "falls short"; }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double residentMb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Follows the engine's world inside each of its physics steps, once the scene's changes went into
// Bullet and before Bullet steps, and checks after each step (order 102; the engine's physics runs
// at 100) that the two worlds are still together. Whichever steps second may find some of the data
// they still share (the materials the contact callback reads) in the cache: the mirror steps
// before the engine's step in some passes and after it in others, and each side's quickest pass
// counts.
class MirrorStepper {
public:
    explicit MirrorStepper(flume::Engine& engine) : physics_(engine.service<flume::PhysicsWorld>()) {
        physics_.impl().beforeBulletStep = [this](float dt) { before(dt); };
        engine.service<After>().owner = this;
    }
    ~MirrorStepper() {
        physics_.impl().beforeBulletStep = nullptr;
        stop();
    }

    // From now on the mirror follows the engine's world, stepping before the engine's Bullet step
    // or after it; the times start from zero.
    void start(bool stepsFirst) {
        physics_.bodyCount();
        mirror_ = std::make_unique<flume::bench::MirrorWorld>(physics_.impl().world, meshes_);
        stepsFirst_ = stepsFirst;
        bare = aside = insideSteps = 0;
        apart = 0;
        objects = 0;
    }
    void stop() { mirror_.reset(); }

    double bare = 0;         // seconds in the mirror's steps
    double aside = 0;        // seconds in all the mirror's work: none of it the engine's
    double insideSteps = 0;  // the part of it inside the engine's physics steps
    double apart = 0;        // the farthest a moving body of the mirror got from the engine's, in metres
    int objects = 0;

private:
    void before(float dt) {
        if (!mirror_) return;
        const auto t0 = Clock::now();
        mirror_->follow();
        objects = std::max(objects, mirror_->size());
        dt_ = dt;
        if (stepsFirst_) stepMirror();
        aside += since(t0);
        insideSteps += since(t0);
    }
    void after() {
        if (!mirror_) return;
        const auto t0 = Clock::now();
        if (!stepsFirst_) stepMirror();
        const btCollisionObjectArray& objects = physics_.impl().world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btRigidBody* r = btRigidBody::upcast(objects[i]);
            const btTransform* copy = mirror_->poseOf(objects[i]);
            if (r && copy && r->getInvMass() > 0)
                apart = std::max(apart, double(copy->getOrigin().distance(r->getWorldTransform().getOrigin())));
        }
        aside += since(t0);
    }
    void stepMirror() {
        const auto t0 = Clock::now();
        mirror_->step(dt_);
        bare += since(t0);
    }
    struct After : flume::EngineService {
        MirrorStepper* owner = nullptr;
        int order() const override { return 102; }
        void fixedStep(float) override {
            if (owner) owner->after();
        }
    };
    flume::PhysicsWorld& physics_;
    flume::bench::MeshCopies meshes_;
    std::unique_ptr<flume::bench::MirrorWorld> mirror_;
    bool stepsFirst_ = true;
    float dt_ = 0;
};

bool raceStarted(GameRun& run) { return run.level() && run.level()->IsGameStart; }

// The machine is shared: each measurement is taken in several passes over the levels, spread out
// in time, and the quickest counts, the closest to what the work itself costs.
constexpr int kTries = 5;
// The overhead compares two small times: more passes, half with the mirror stepping first.
constexpr int kOverheadTries = 10;
// --short (CI's check of the ratios): fewer passes, the same figures.
bool shortForm = false;
int overheadTries() { return shortForm ? 4 : kOverheadTries; }

void simulationSpeed() {
    GameRun run;
    // The first load of the run starts the game's services; each level's first show, which builds
    // its geometry once for the run, falls in the first pass, and the quickest pass counts.
    const auto w0 = Clock::now();
    run.enterLevel(1);
    std::fprintf(stderr, "first GamePlay load of the run: %.1f ms\n", since(w0) * 1e3);
    struct Best {
        double wall = 1e30, load = 0, sim = 0;
    };
    std::vector<Best> best(kLevels + 1);
    for (int pass = 0; pass < kTries; ++pass) {
        for (int n = 1; n <= kLevels; ++n) {
            const auto t0 = Clock::now();
            long long frames = 0;
            run.enterLevel(n);
            const double loaded = since(t0);
            while (run.outcome() == LevelOutcome::Playing && frames * run.dt() < 600) {
                run.frame();
                ++frames;
            }
            if (run.outcome() != LevelOutcome::Completed) {
                std::fprintf(stderr, "level %d was not completed by the bot\n", n);
                std::printf("simulation speed: not measured, target >= 300 x: falls short\n");
                return;
            }
            if (since(t0) < best[n].wall) best[n] = {since(t0), loaded, frames * static_cast<double>(run.dt())};
        }
    }
    double slowest = 1e30, simTotal = 0, wallTotal = 0;
    int slowestLevel = 0;
    for (int n = 1; n <= kLevels; ++n) {
        const Best& b = best[n];
        std::fprintf(stderr, "level %d: %.1f s simulated in %.1f ms (%.1f ms of it loading the scene), %.0f x; %.0f x without the load\n",
                     n, b.sim, b.wall * 1e3, b.load * 1e3, b.sim / b.wall, b.sim / (b.wall - b.load));
        simTotal += b.sim;
        wallTotal += b.wall;
        if (b.sim / b.wall < slowest) {
            slowest = b.sim / b.wall;
            slowestLevel = n;
        }
    }
    std::printf("simulation speed: %.0f x real time (slowest level %d, its load included; all fifteen %.0f x), "
                "target >= 300 x: %s\n",
                slowest, slowestLevel, simTotal / wallTotal, verdict(slowest >= 300));
}

void engineOverhead() {
    GameRun run;
    flume::bench::PhysicsTimer physicsTimer(run.engine());
    MirrorStepper mirror(run.engine());
    constexpr double kSeconds = 10;
    const long long f = static_cast<long long>(kSeconds / run.dt() + 0.5);
    struct Best {
        double bare = 1e30, engine = 1e30, stepping = 0, deciding = 0;
    };
    std::vector<Best> best(kLevels + 1);
    int objects = 0;
    double apart = 0;
    for (int pass = 0; pass < overheadTries(); ++pass) {
        for (int n = 1; n <= kLevels; ++n) {
            run.enterLevel(n);  // the same state every pass
            if (!run.runUntil(10, [&] { return raceStarted(run); })) {
                std::printf("engine overhead: not measured, target <= 1.2 x: falls short\n");
                return;
            }
            mirror.start(pass % 2 == 0);
            physicsTimer.reset();
            const double thought = run.bot().thinkingSeconds();
            const auto t0 = Clock::now();
            for (long long i = 0; i < f; ++i) run.frame();
            // The player's part is not the engine's: the bot's deciding, standing in for a person.
            const double deciding = run.bot().thinkingSeconds() - thought;
            const double engine = since(t0) - mirror.aside - deciding;
            best[n].bare = std::min(best[n].bare, mirror.bare);
            if (engine < best[n].engine) {
                best[n].engine = engine;
                best[n].stepping = physicsTimer.seconds() - mirror.insideSteps;
                best[n].deciding = deciding;
            }
            objects = std::max(objects, mirror.objects);
            apart = std::max(apart, mirror.apart);
            mirror.stop();
        }
    }
    double engineWall = 0, bareWall = 0, engineStepping = 0, deciding = 0;
    for (int n = 1; n <= kLevels; ++n) {
        engineWall += best[n].engine;
        bareWall += best[n].bare;
        engineStepping += best[n].stepping;
        deciding += best[n].deciding;
    }
    const long long frames = f * kLevels, steps = static_cast<long long>(kSeconds / kFixedDt + 0.5) * kLevels;
    const double ratio = engineWall / bareWall;
    std::fprintf(stderr, "engine overhead: of %.3f s in GamePlay frames, %.3f s in the physics world's steps (%.4f ms a step), "
                 "%.3f s in the rest; bare Bullet %.3f s (%.4f ms a step); the bare world kept within %.2g m of the engine's; "
                 "left out: %.3f s of the bot deciding how to steer (%.2f x with it)\n",
                 engineWall, engineStepping, engineStepping / steps * 1e3, engineWall - engineStepping, bareWall,
                 bareWall / steps * 1e3, apart, deciding, (engineWall + deciding) / bareWall);
    std::printf("engine overhead: %.2f x bare Bullet per simulated second (GamePlay %.3f ms a frame at 60 a second, "
                "%.0f %% of it in physics steps, the bot's deciding left out; bare %.3f ms a step; up to %d objects), "
                "target <= 1.2 x: %s\n",
                ratio, engineWall / frames * 1e3, 100 * engineStepping / engineWall, bareWall / steps * 1e3, objects,
                verdict(ratio <= 1.2));
}

// Pause on the race's first frame, Retry, and the time to the new level's first frame.
double retryOnce(GameRun& run) {
    run.pressWhenReady("gameManager.OK_Objective");
    run.runUntil(10, [&] { return raceStarted(run); });
    run.press("gameManager.Pause");
    run.frame();
    const auto t0 = Clock::now();
    if (!run.press("gameManager.Retry").empty() || !run.untilNextSceneFrame(5)) return -1;
    return since(t0);
}

void retryAndMemory() {
    GameRun run;
    run.enterLevel(1);
    for (int i = 0; i < 20; ++i) retryOnce(run);  // caches and pools reach their working size
    const double before = residentMb();
    std::vector<double> times;
    for (int i = 0; i < 1000; ++i) {
        const double t = retryOnce(run);
        if (t < 0) {
            std::printf("retry: not measured, target <= 30 ms: falls short\n");
            return;
        }
        times.push_back(t * 1e3);
    }
    const double after = residentMb();
    const double first = median(times);

    // Every level's retry: the scene is the same, but the level that comes up brings its own coins,
    // obstacles and bodies to life.
    double worst = first;
    int worstLevel = 1;
    for (int n = 2; n <= kLevels; ++n) {
        run.enterLevel(n);
        std::vector<double> level;
        for (int i = 0; i < 21; ++i) level.push_back(retryOnce(run) * 1e3);
        const double m = median(level);
        std::fprintf(stderr, "retry at level %d: %.1f ms\n", n, m);
        if (m > worst) {
            worst = m;
            worstLevel = n;
        }
    }
    std::printf("retry: %.1f ms (median at level %d, the slowest; level 1 %.1f ms over 1000), target <= 30 ms: %s\n", worst,
                worstLevel, first, verdict(worst <= 30));
    std::printf("memory growth: %.2f MB over 1000 retries (%.1f MB to %.1f MB), target <= 2 MB: %s\n", after - before,
                before, after, verdict(after - before <= 2));
}

// "GamePlay" loaded with level `number` shown, to the end of its first frame; seconds, or -1.
double loadOnce(GameRun& run, int number) {
    flume::PlayerPrefs::setInt(flume::PrefKeys::Level_Number, number);
    const auto t0 = Clock::now();
    run.engine().scenes().loadScene("GamePlay");
    if (!run.untilNextSceneFrame(5)) return -1;
    return since(t0);
}

// The start of the game builds no level: each level's geometry and content are made when it is
// first shown. Each pass is a new run that shows every level once and then again; a first show is
// taken as the quickest of the passes, as is a later one.
void levelLoads() {
    std::vector<double> first(kLevels + 1, 1e30), again(kLevels + 1, 1e30);
    for (int pass = 0; pass < kTries; ++pass) {
        GameRun run;
        for (int round = 0; round < 2; ++round) {
            for (int n = 1; n <= kLevels; ++n) {
                const double t = loadOnce(run, n);
                if (t < 0) {
                    std::printf("level load: not measured, target <= 250 ms: falls short\n");
                    return;
                }
                double& best = round == 0 ? first[n] : again[n];
                best = std::min(best, t * 1e3);
            }
        }
    }
    int worst = 1, worstAgain = 1;
    for (int n = 1; n <= kLevels; ++n) {
        std::fprintf(stderr, "level %d load: %.1f ms shown first, %.1f ms again\n", n, first[n], again[n]);
        if (first[n] > first[worst]) worst = n;
        if (again[n] > again[worstAgain]) worstAgain = n;
    }
    std::printf("level load: %.1f ms the first time a level is shown (level %d, the slowest), %.1f ms again (level %d), "
                "target <= 250 ms: %s\n",
                first[worst], worst, again[worstAgain], worstAgain, verdict(first[worst] <= 250));
}

// Wall seconds a simulated second of level 15's ride costs, from the race's start to the completion
// panel (quickest of the passes), with the content of `dir`; negative when the bot did not finish.
double rideCost(const std::string& dir, int passes) {
    setenv("FLUME_CONTENT_DIR", dir.c_str(), 1);
    double best = 1e30;
    {
        GameRun run;
        for (int pass = 0; pass < passes; ++pass) {
            run.enterLevel(kLevels);
            if (!run.runUntil(10, [&] { return raceStarted(run); })) break;
            long long frames = 0;
            const auto t0 = Clock::now();
            while (run.outcome() == LevelOutcome::Playing && frames * run.dt() < 3600) {
                run.frame();
                ++frames;
            }
            if (run.outcome() != LevelOutcome::Completed) {
                best = -1;
                break;
            }
            best = std::min(best, since(t0) / (frames * static_cast<double>(run.dt())));
        }
    }
    unsetenv("FLUME_CONTENT_DIR");
    return best;
}

// A ride must cost the same a simulated second however long its slide: five copies of level 15
// against one. Work that walks everything in the level each step would make the long one dearer.
void growth() {
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / ("flume-growth-" + std::to_string(getpid()));
    const bool written = flume::test::writeRepeatedLevel(scratch / "one", kLevels - 1, 1).empty() &&
                         flume::test::writeRepeatedLevel(scratch / "five", kLevels - 1, 5).empty();
    const int passes = shortForm ? 2 : kTries;
    const double a = written ? rideCost((scratch / "one").string(), passes) : -1;
    const double b = written ? rideCost((scratch / "five").string(), passes) : -1;
    std::error_code ec;
    fs::remove_all(scratch, ec);
    if (a <= 0 || b <= 0) {
        std::printf("growth: not measured (the bot did not finish level 15%s), target <= 1.15 x: falls short\n",
                    a <= 0 ? "" : " repeated five times");
        return;
    }
    std::printf("growth: %.2f x the cost of a simulated second of level 15 with its slide five times as long "
                "(%.2f ms against %.2f ms), target <= 1.15 x: %s\n",
                b / a, b * 1e3, a * 1e3, verdict(b / a <= 1.15));
}

}  // namespace

// With arguments, only the figures named: simulation, overhead, retry (which brings memory growth),
// load, growth; --short takes fewer passes (the figures that are ratios hold up in a short run).
int main(int argc, char** argv) {
    std::vector<std::string> only(argv + 1, argv + argc);
    if (auto it = std::find(only.begin(), only.end(), "--short"); it != only.end()) {
        shortForm = true;
        only.erase(it);
    }
    auto wanted = [&](const char* name) { return only.empty() || std::find(only.begin(), only.end(), name) != only.end(); };
    if (wanted("simulation")) simulationSpeed();
    if (wanted("overhead")) engineOverhead();
    if (wanted("retry")) retryAndMemory();
    if (wanted("load")) levelLoads();
    if (wanted("growth")) growth();
    return 0;
}
