#pragma once
// The frame loop and everything per-run: clocks, scenes, live behaviours, routines, timers,
// deferred destroys and services. One engine runs at a time (Engine::current()).
//
// Engine::tick(dt) runs one frame:
//   1 input (services' beginFrame)   2 start   3 fixed steps (fixed updates, then services' fixedStep)
//   4 update   5 routines and timers   6 animation   7 late update   8 the host draws (its render
//   callback; nothing when headless)   9 deferred destroys, then a requested scene load.
// The host's loop (the window's, the headless runner's, a browser's frame callback) calls it once a
// frame; the engine calls nothing of the host's but that callback.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/EngineService.h"
#include "platform/core/FramePhases.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace flume {

class Behaviour;
class Component;
class GameObject;
class Object;

struct EngineCounts {
    std::size_t objects = 0, gameObjects = 0, liveBehaviours = 0, routines = 0, timers = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // One frame of `dt` real seconds (the headless clock advances by exactly dt). `render`, when
    // given, runs at step 8, after late update: the host draws the frame there.
    void tick(float dt, const std::function<void()>& render = {});

    Clock& clock() { return clock_; }
    SceneManager& scenes() { return scenes_; }
    ApplicationState& application() { return application_; }

    // Services are asked for in every frame's hot paths: each type keeps the one it found, for the
    // engine it found it in (by serial number, since a new engine may take an old one's address).
    // Nothing is kept while the engine shuts down (serial 0), as services go one by one.
    template <class T>
    T& service() {
        thread_local std::uint64_t foundIn = 0;
        thread_local T* found = nullptr;
        if (serial_ != 0 && foundIn == serial_) return *found;
        auto key = std::type_index(typeid(T));
        auto it = services_.find(key);
        if (it == services_.end()) {
            auto s = std::make_unique<T>();
            found = s.get();
            addService(key, std::move(s), detail::serviceHooksOf<T>());
        } else {
            found = static_cast<T*>(it->second.get());
        }
        foundIn = serial_;
        return *found;
    }
    template <class T>
    T* findService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Construction batches: while one is open, awake/enable of new or (de)activated objects waits
    // for the batch to close, so that a builder can set every field first. Batches nest.
    void beginBatch();
    void endBatch();
    bool batching() const { return batchDepth_ > 0; }

    void scheduleDestroy(Object* obj, double atScaledTime = -1);
    // Deferred destroys now (the end-of-frame step; tests may call it).
    void flushDestroys();

    EngineCounts counts() const;
    int maxFixedStepsPerFrame = 17;

    // Internal: the lists the lifecycle keeps.
    void behaviourLive(Behaviour* b, bool live);
    // Takes a live behaviour out of the frame phases for good, as its object is marked for
    // destruction: it stays live (its disable and destroy come with the object's end) but gets no
    // more fixed, plain or late updates. A behaviour made live on such an object joins none.
    void stopFrames(Behaviour* b);
    void requestStart(Behaviour* b);
    void queueActivation(GameObject* go);

    struct Timer {
        Ref<Behaviour> owner;
        std::string name;
        double due;
        float interval;  // < 0: once
        std::uint64_t createdFrame;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Timer>& timers() { return timers_; }
    std::vector<std::shared_ptr<detail::RoutineState>>& routines() { return routines_; }
    void startRoutine(std::shared_ptr<detail::RoutineState> s);
    void notifySceneUnloading(Scene& scene);
    void notifySceneLoaded(Scene& scene);

private:
    void addService(std::type_index key, std::unique_ptr<EngineService> s, unsigned hooks);
    // Each service in order (those with their own version of `hook`, if given).
    template <class F>
    void forServices(F&& f, unsigned hook = 0);
    // Each live behaviour whose class has its own callback for `phase`, in the order they went live.
    template <class F>
    void forLive(FramePhase phase, F&& f);
    static std::size_t phaseSlot(FramePhase phase);
    void runStarts();
    void runRoutines();
    void resumeRoutine(const std::shared_ptr<detail::RoutineState>& s);
    void runTimers();
    void compactLive();

    Clock clock_;
    ApplicationState application_;
    std::map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> serviceOrder_;
    std::array<std::vector<EngineService*>, kServiceHookCount> hookOrder_;  // serviceOrder_'s, by hook
    std::vector<EngineService*> servicePass_;  // forServices' snapshot, kept for its capacity
    bool inServicePass_ = false;
    std::vector<Behaviour*> live_;
    std::array<std::vector<Behaviour*>, 3> phaseLive_;  // the live ones of each frame phase
    bool liveHoles_ = false;                            // some entries of the lists above are null
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<GameObject>> pendingActivation_;
    struct PendingDestroy {
        Ref<Object> obj;
        double at;
    };
    std::vector<PendingDestroy> destroys_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::vector<Timer> timers_;
    double fixedAccumulator_ = 0;
    std::uint64_t serial_;  // unique to this engine while it runs; 0 as it shuts down
    int batchDepth_ = 0;
    bool ticking_ = false;
    SceneManager scenes_;  // last member but one: destroyed first, while services still exist
};

}  // namespace flume
