#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace flume {

namespace {
Engine* g_current = nullptr;
// Frame times arrive as floats (0.02f is a hair under 0.02), so their sums drift below the exact
// figure: 25 frames of 0.02f come to 0.49999999 s. Waits allow 10 microseconds of drift, far less
// than any frame, so a 0.5 s wait ends on the frame that reaches 0.5 s.
constexpr double kClockSlack = 1e-5;
}  // namespace

namespace {
std::uint64_t newSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
}  // namespace

Engine::Engine() : serial_(newSerial()) {
    assert(!g_current && "one engine at a time");
    g_current = this;
}

Engine::~Engine() {
    serial_ = 0;  // services go below: no lookup may keep one from now on
    scenes_.activeScene().clear();
    scenes_.persistentScene().clear();
    flushDestroys();
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    timers_.clear();
    // Services go after every object, newest first.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        for (auto& [k, s] : services_)
            if (s.get() == *it) {
                s.reset();
                break;
            }
    }
    services_.clear();
    g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::addService(std::type_index key, std::unique_ptr<EngineService> s, unsigned hooks) {
    EngineService* raw = s.get();
    services_.emplace(key, std::move(s));
    // After the services of the same order, in the full list and in those of its hooks alike.
    auto insert = [raw](std::vector<EngineService*>& list) {
        auto pos = std::upper_bound(list.begin(), list.end(), raw,
                                    [](EngineService* a, EngineService* b) { return a->order() < b->order(); });
        list.insert(pos, raw);
    };
    insert(serviceOrder_);
    for (std::size_t k = 0; k < kServiceHookCount; ++k)
        if (hooks & (1u << k)) insert(hookOrder_[k]);
}

template <class F>
void Engine::forServices(F&& f, unsigned hook) {
    // A service may create another during its hook: iterate over a snapshot. The outermost pass
    // keeps its buffer between frames; a pass inside a hook (a scene loaded there) takes its own.
    std::vector<EngineService*> own;
    const bool outermost = !inServicePass_;
    std::vector<EngineService*>& snapshot = outermost ? servicePass_ : own;
    const std::vector<EngineService*>& list = hook ? hookOrder_[std::countr_zero(hook)] : serviceOrder_;
    snapshot.assign(list.begin(), list.end());
    inServicePass_ = true;
    for (EngineService* s : snapshot) f(*s);
    if (outermost) inServicePass_ = false;
}

template <class F>
void Engine::forLive(FramePhase phase, F&& f) {
    // Behaviours made live during this pass wait for the next one; ones taken out read null.
    std::vector<Behaviour*>& list = phaseLive_[phaseSlot(phase)];
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        // The behaviours of an object marked for destruction have left the lists already.
        Behaviour* b = list[i];
        if (!b || b->isPendingDestroy()) continue;
        f(*b);
    }
}

std::size_t Engine::phaseSlot(FramePhase phase) {
    return phase == kFixedUpdatePhase ? 0 : phase == kUpdatePhase ? 1 : 2;
}

void Engine::behaviourLive(Behaviour* b, bool live) {
    if (live) {
        // Twice in the lists, it would be updated twice a frame and left in them once destroyed.
        assert(b->liveIndex_ < 0 && "a behaviour made live twice");
        b->liveIndex_ = static_cast<int>(live_.size());
        live_.push_back(b);
        if (b->gameObject()->isPendingDestroy()) return;  // no frames for it: see stopFrames
        for (FramePhase phase : {kFixedUpdatePhase, kUpdatePhase, kLateUpdatePhase}) {
            if (!(b->framePhases_ & phase)) continue;
            std::vector<Behaviour*>& list = phaseLive_[phaseSlot(phase)];
            b->phaseIndex_[phaseSlot(phase)] = static_cast<int>(list.size());
            list.push_back(b);
        }
    } else if (b->liveIndex_ >= 0) {
        liveHoles_ = true;
        live_[static_cast<std::size_t>(b->liveIndex_)] = nullptr;
        b->liveIndex_ = -1;
        stopFrames(b);
    }
}

void Engine::stopFrames(Behaviour* b) {
    for (std::size_t k = 0; k < phaseLive_.size(); ++k) {
        if (b->phaseIndex_[k] < 0) continue;
        liveHoles_ = true;
        phaseLive_[k][static_cast<std::size_t>(b->phaseIndex_[k])] = nullptr;
        b->phaseIndex_[k] = -1;
    }
}

void Engine::compactLive() {
    if (!liveHoles_) return;
    liveHoles_ = false;
    auto compact = [](std::vector<Behaviour*>& list, auto index) {
        // The entries before the first hole keep their places: only those after it are touched.
        std::size_t w = 0;
        while (w < list.size() && list[w]) ++w;
        for (std::size_t r = w; r < list.size(); ++r) {
            if (!list[r]) continue;
            index(*list[r]) = static_cast<int>(w);
            list[w++] = list[r];
        }
        list.resize(w);
    };
    compact(live_, [](Behaviour& b) -> int& { return b.liveIndex_; });
    for (std::size_t k = 0; k < phaseLive_.size(); ++k)
        compact(phaseLive_[k], [k](Behaviour& b) -> int& { return b.phaseIndex_[k]; });
}

void Engine::requestStart(Behaviour* b) { pendingStart_.emplace_back(b); }

void Engine::queueActivation(GameObject* go) { pendingActivation_.emplace_back(go); }

void Engine::beginBatch() { ++batchDepth_; }

void Engine::endBatch() {
    assert(batchDepth_ > 0);
    if (--batchDepth_ > 0) return;
    // Objects queued while the batch was open, in the order they were queued; syncing is idempotent.
    for (std::size_t i = 0; i < pendingActivation_.size(); ++i) {
        Ref<GameObject> go = pendingActivation_[i];
        if (go && !go->isPendingDestroy()) go->syncSubtree();
    }
    pendingActivation_.clear();
}

void Engine::runStarts() {
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].get();
        // A behaviour whose object is marked for destruction gets no start either.
        if (!b || b->started_ || b->isPendingDestroy() || b->gameObject()->isPendingDestroy() || !b->live_)
            continue;
        b->started_ = true;
        b->start();
    }
    pendingStart_.clear();
}

void Engine::startRoutine(std::shared_ptr<detail::RoutineState> s) {
    s->waitFrame = clock_.frameCount;
    routines_.push_back(s);
    s->handle.resume();
    if (s->handle.done()) s->done = true;
}


void Engine::resumeRoutine(const std::shared_ptr<detail::RoutineState>& s) {
    s->wait = detail::WaitKind::None;
    s->child.reset();
    s->handle.resume();
    if (!s->handle.done()) return;
    s->done = true;
    // The routine that awaited this one goes on in the same frame.
    auto parent = s->parent.lock();
    if (parent && !parent->done && parent->wait == detail::WaitKind::Child && parent->child == s) {
        Behaviour* owner = parent->owner;
        if (owner && !owner->isPendingDestroy() && owner->gameObject()->activeInHierarchy()) resumeRoutine(parent);
    }
}

void Engine::runRoutines() {
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->done) continue;
        Behaviour* owner = s->owner;
        if (!owner || owner->isPendingDestroy() || !owner->gameObject()->activeInHierarchy()) {
            s->done = true;
            continue;
        }
        bool ready = false;
        switch (s->wait) {
            case detail::WaitKind::None:
            case detail::WaitKind::NextFrame: ready = clock_.frameCount > s->waitFrame; break;
            case detail::WaitKind::Scaled:
                ready = clock_.frameCount > s->waitFrame && clock_.time + kClockSlack >= s->until;
                break;
            case detail::WaitKind::Realtime:
                ready = clock_.frameCount > s->waitFrame && clock_.realtime + kClockSlack >= s->until;
                break;
            case detail::WaitKind::Child: ready = !s->child || s->child->done; break;
        }
        if (!ready) continue;
        resumeRoutine(s);
    }
    // Frames of finished or stopped routines go now.
    auto it = std::remove_if(routines_.begin(), routines_.end(), [](auto& s) {
        if (!s->done) return false;
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
        return true;
    });
    routines_.erase(it, routines_.end());
}

void Engine::runTimers() {
    std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n && i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.cancelled) continue;
        Behaviour* owner = t.owner.get();
        if (!owner || owner->isPendingDestroy()) {
            t.cancelled = true;
            continue;
        }
        if (clock_.frameCount <= t.createdFrame || clock_.time + kClockSlack < t.due) continue;
        auto fn = t.fn;  // the callback may add timers and move the vector
        if (t.interval < 0)
            t.cancelled = true;
        else
            t.due += t.interval;
        fn();
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.cancelled; }),
                  timers_.end());
}

void Engine::scheduleDestroy(Object* obj, double atScaledTime) {
    assert(obj && "nothing to destroy");
    destroys_.push_back({Ref<Object>(obj), atScaledTime});
}

void Engine::flushDestroys() {
    // A destroy callback may schedule more; loop until the due ones are done.
    for (int round = 0; round < 8; ++round) {
        // Due ones move out, ones already gone are dropped, the rest keep their order.
        std::vector<PendingDestroy> due;
        std::erase_if(destroys_, [&](PendingDestroy& d) {
            if (!d.obj) return true;
            if (d.at >= 0 && clock_.time + kClockSlack < d.at) return false;
            due.push_back(std::move(d));
            return true;
        });
        if (due.empty()) break;
        for (auto& d : due)
            if (Object* o = d.obj.get()) {
                o->markPendingDestroy();
                o->destroyNow();
            }
    }
}

void Engine::tick(float dt, const std::function<void()>& render) {
    // The host runs frames one after another: a frame started from inside one would run its steps
    // in the middle of the other's.
    assert(!ticking_ && "a frame started inside a frame");
    ticking_ = true;
    if (dt < 0) dt = 0;
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = dt;
    clock_.realtime += dt;
    float capped = std::min(dt, clock_.maximumDeltaTime);
    clock_.deltaTime = capped * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    // 1. input
    forServices([](EngineService& s) { s.beginFrame(); }, kBeginFrameHook);
    // 2. start
    runStarts();
    // 3. fixed steps
    if (clock_.timeScale > 0) {
        fixedAccumulator_ += clock_.deltaTime;
        int steps = 0;
        while (fixedAccumulator_ + kClockSlack >= clock_.fixedDeltaTime && steps < maxFixedStepsPerFrame) {
            fixedAccumulator_ -= clock_.fixedDeltaTime;
            ++steps;
            clock_.fixedTime += clock_.fixedDeltaTime;
            clock_.inFixedStep = true;
            forLive(kFixedUpdatePhase, [](Behaviour& b) { b.fixedUpdate(); });
            float fdt = clock_.fixedDeltaTime;
            forServices([fdt](EngineService& s) { s.fixedStep(fdt); }, kFixedStepHook);
            clock_.inFixedStep = false;
        }
        if (steps == maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, double(clock_.fixedDeltaTime));
        if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    }
    // 4. update
    forLive(kUpdatePhase, [](Behaviour& b) { b.update(); });
    forServices([](EngineService& s) { s.afterUpdate(); }, kAfterUpdateHook);
    // 5. routines and timers
    runRoutines();
    runTimers();
    // 6. animation
    forServices([](EngineService& s) { s.animate(); }, kAnimateHook);
    // 7. late update
    forLive(kLateUpdatePhase, [](Behaviour& b) { b.lateUpdate(); });
    forServices([](EngineService& s) { s.afterLateUpdate(); }, kAfterLateUpdateHook);
    // 8. render: the host's, if it draws
    if (render) render();
    // 9. end of frame
    flushDestroys();
    scenes_.performPendingLoad();
    compactLive();
    forServices([](EngineService& s) { s.endFrame(); }, kEndFrameHook);
    ticking_ = false;
}

void Engine::notifySceneUnloading(Scene& scene) {
    forServices([&scene](EngineService& s) { s.sceneUnloading(scene); });
}

void Engine::notifySceneLoaded(Scene& scene) {
    forServices([&scene](EngineService& s) { s.sceneLoaded(scene); });
}

EngineCounts Engine::counts() const {
    EngineCounts c;
    c.objects = Object::liveCount();
    c.gameObjects = scenes_.objectCountAll();
    for (auto* b : live_)
        if (b) ++c.liveBehaviours;
    c.routines = routines_.size();
    c.timers = timers_.size();
    return c;
}

}  // namespace flume
