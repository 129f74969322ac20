// Figures of the game in this process, headless at 60 frames a second, as `flume --headless` runs:
//   simulation speed - each level played whole by the bot: simulated seconds per wall second
//   engine overhead  - GamePlay frames against bare Bullet stepping of the identical world (the same
//                      collision objects, shapes, flags, groups and materials, cloned at the start
//                      of the race), per simulated second
//   retry            - Retry pressed to the end of the new level's first frame, all fifteen levels'
//                      contents in the scene (median)
//   memory growth    - resident size after 1,000 retries against before them
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "bench/PhysicsTimer.h"
#include "playflow/gameManager.h"
#include "soak/GameRun.h"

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

// The engine's Bullet world copied object by object into a world of its own, stepped bare: no
// scene, no components, no pose write-back, no contact comparison. Shapes are shared, so the
// triangle meshes and their edge data are the same; user pointers too, so the contact callback
// combines the same materials.
class BareWorld {
public:
    explicit BareWorld(btDiscreteDynamicsWorld& source) {
        world_.setGravity(source.getGravity());
        world_.getSolverInfo() = source.getSolverInfo();
        world_.setForceUpdateAllAabbs(false);
        const btCollisionObjectArray& objects = source.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* o = objects[i];
            const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            const int group = proxy->m_collisionFilterGroup, mask = proxy->m_collisionFilterMask;
            if (const btRigidBody* r = btRigidBody::upcast(o)) {
                const btScalar mass = r->getInvMass() > 0 ? 1 / r->getInvMass() : 0;
                btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, const_cast<btCollisionShape*>(r->getCollisionShape()),
                                                              r->getLocalInertia());
                auto copy = std::make_unique<btRigidBody>(info);
                copy->setWorldTransform(r->getWorldTransform());
                copy->setLinearVelocity(r->getLinearVelocity());
                copy->setAngularVelocity(r->getAngularVelocity());
                copy->setDamping(r->getLinearDamping(), r->getAngularDamping());
                copy->setLinearFactor(r->getLinearFactor());
                copy->setAngularFactor(r->getAngularFactor());
                copy->setSleepingThresholds(r->getLinearSleepingThreshold(), r->getAngularSleepingThreshold());
                copy->setFlags(r->getFlags());
                copyCommon(*o, *copy);
                world_.addRigidBody(copy.get(), group, mask);
                copy->setGravity(r->getGravity());
                copy->forceActivationState(r->getActivationState());
                copy->setDeactivationTime(r->getDeactivationTime());
                objects_.push_back(std::move(copy));
            } else {
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
                copy->setWorldTransform(o->getWorldTransform());
                copyCommon(*o, *copy);
                world_.addCollisionObject(copy.get(), group, mask);
                copy->forceActivationState(o->getActivationState());
                objects_.push_back(std::move(copy));
            }
        }
    }
    ~BareWorld() {
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }

    // The same call the engine makes: exactly one internal step of dt.
    void step(float dt) { world_.stepSimulation(dt, 0, dt); }
    int size() const { return world_.getNumCollisionObjects(); }

private:
    static void copyCommon(const btCollisionObject& from, btCollisionObject& to) {
        to.setCollisionFlags(from.getCollisionFlags());
        to.setFriction(from.getFriction());
        to.setRollingFriction(from.getRollingFriction());
        to.setSpinningFriction(from.getSpinningFriction());
        to.setRestitution(from.getRestitution());
        to.setAnisotropicFriction(from.getAnisotropicFriction(),
                                  from.hasAnisotropicFriction(btCollisionObject::CF_ANISOTROPIC_ROLLING_FRICTION)
                                      ? btCollisionObject::CF_ANISOTROPIC_ROLLING_FRICTION
                                      : from.hasAnisotropicFriction() ? btCollisionObject::CF_ANISOTROPIC_FRICTION
                                                                      : btCollisionObject::CF_ANISOTROPIC_FRICTION_DISABLED);
        to.setContactProcessingThreshold(from.getContactProcessingThreshold());
        to.setCcdMotionThreshold(from.getCcdMotionThreshold());
        to.setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
        to.setUserPointer(from.getUserPointer());
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

bool raceStarted(GameRun& run) { return run.level() && run.level()->IsGameStart; }

// The machine is shared: each measurement is taken in several passes over the levels, spread out
// in time, and the quickest counts, the closest to what the work itself costs.
constexpr int kTries = 5;

void simulationSpeed() {
    GameRun run;
    // The run's first load builds every track's collision shapes, once for the whole run; it
    // belongs to starting the game, not to playing a level.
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
    constexpr double kSeconds = 10;
    const long long f = static_cast<long long>(kSeconds / run.dt() + 0.5);
    const long long s = static_cast<long long>(kSeconds / kFixedDt + 0.5);
    struct Best {
        double bare = 1e30, engine = 1e30, stepping = 0;
    };
    std::vector<Best> best(kLevels + 1);
    int objects = 0;
    for (int pass = 0; pass < kTries; ++pass) {
        for (int n = 1; n <= kLevels; ++n) {
            run.enterLevel(n);  // the same state every pass
            if (!run.runUntil(10, [&] { return raceStarted(run); })) {
                std::printf("engine overhead: not measured, target <= 1.2 x: falls short\n");
                return;
            }
            // Bare first, from the same state: the shapes it shares die with their objects (a
            // coin picked up) once the engine runs on.
            auto& physics = run.engine().service<flume::PhysicsWorld>();
            physics.bodyCount();  // pending changes into Bullet first
            {
                BareWorld bare(physics.impl().world);
                objects = std::max(objects, bare.size());
                const auto t0 = Clock::now();
                for (long long i = 0; i < s; ++i) bare.step(kFixedDt);
                best[n].bare = std::min(best[n].bare, since(t0));
            }
            physicsTimer.reset();
            const auto t0 = Clock::now();
            for (long long i = 0; i < f; ++i) run.frame();
            if (since(t0) < best[n].engine) {
                best[n].engine = since(t0);
                best[n].stepping = physicsTimer.seconds();
            }
        }
    }
    double engineWall = 0, bareWall = 0, engineStepping = 0;
    for (int n = 1; n <= kLevels; ++n) {
        engineWall += best[n].engine;
        bareWall += best[n].bare;
        engineStepping += best[n].stepping;
    }
    const long long frames = f * kLevels, steps = s * kLevels;
    const double ratio = engineWall / bareWall;
    std::fprintf(stderr, "engine overhead: of %.2f s in GamePlay frames, %.2f s in the physics world's steps (%.3f ms a step), "
                 "%.2f s in the rest; bare Bullet %.2f s\n", engineWall, engineStepping, engineStepping / steps * 1e3,
                 engineWall - engineStepping, bareWall);
    std::printf("engine overhead: %.2f x bare Bullet per simulated second (GamePlay %.3f ms a frame at 60 a second, "
                "%.0f %% of it in physics steps; bare %.3f ms a step; up to %d objects), target <= 1.2 x: %s\n",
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

}  // namespace

// With arguments, only the figures named: simulation, overhead, retry (which brings memory growth).
int main(int argc, char** argv) {
    const std::vector<std::string> only(argv + 1, argv + argc);
    auto wanted = [&](const char* name) { return only.empty() || std::find(only.begin(), only.end(), name) != only.end(); };
    if (wanted("simulation")) simulationSpeed();
    if (wanted("overhead")) engineOverhead();
    if (wanted("retry")) retryAndMemory();
    return 0;
}
