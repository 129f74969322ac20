/*
 * Turns activation changes into lifecycle callbacks and manages a behaviour's coroutines and
 * timers. engineSetLive pairs onEnable with onDisable and asks the engine for the first start.
 * Coroutines and timers live in the engine's lists, tagged with their owner; stopping or
 * cancelling only marks entries there.
 */
#include "platform/core/Behaviour.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace flume {

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag still changes, but an object on its way out gets no callback from here.
    if (isPendingDestroy()) return;
    if (gameObject()->activeInHierarchy()) {
        // During a batch the change is queued for the whole object instead of being delivered at
        // once.
        if (Engine::current().batching())
            Engine::current().queueActivation(gameObject());
        else
            engineSetLive(on);
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

void Behaviour::engineAwake() {
    if (awakened_) return;
    awakened_ = true;
    awake();
}

void Behaviour::engineSetLive(bool live) {
    if (live == live_) return;
    // Updated before the callbacks, so a nested call that asks for the same state returns at once.
    live_ = live;
    Engine& e = Engine::current();
    e.behaviourLive(this, live);
    if (live) {
        onEnable();
        if (!started_) e.requestStart(this);
    } else {
        onDisable();
    }
}

void Behaviour::engineDestroy() {
    // Routines and timers end first, then onDisable runs if it is owed, and onDestroy comes last,
    // only for a behaviour that was awakened.
    stopAllCoroutines();
    cancelInvoke();
    if (live_) engineSetLive(false);
    if (awakened_) onDestroy();
}

Coroutine Behaviour::startCoroutine(Routine r) {
    // The handle is now owned here, so the refusal below must destroy the frame itself. Only the
    // object's activity counts: a disabled behaviour can still start routines.
    auto h = r.release();
    if (!h) return {};
    if (!gameObject()->activeInHierarchy() || isPendingDestroy()) {
        Log::error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        h.destroy();
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    state->handle = h;
    state->owner = this;
    h.promise().state = state;
    Engine::current().startRoutine(state);
    return Coroutine(state);
}

void Behaviour::stopCoroutine(const Coroutine& c) {
    auto s = c.state().lock();
    // Another behaviour's routine is left alone, and a finished one is ignored.
    if (!s || s->done || s->owner != this) return;
    s->done = true;  // the scheduler destroys the frame on its next pass
}

void Behaviour::stopAllCoroutines() {
    for (auto& s : Engine::current().routines())
        if (s->owner == this) s->done = true;
}

void Behaviour::invoke(const std::string& name, float delay, std::function<void()> fn) {
    Engine& e = Engine::current();
    // A negative delay counts as 0. The interval of -1 sets a single call apart from
    // invokeRepeating, whose interval is at least 0.0001 s.
    e.timers().push_back({Ref<Behaviour>(this), name, e.clock().time + std::max(0.0f, delay), -1.0f,
                          e.clock().frameCount, std::move(fn)});
}

void Behaviour::invokeRepeating(const std::string& name, float first, float interval, std::function<void()> fn) {
    Engine& e = Engine::current();
    e.timers().push_back({Ref<Behaviour>(this), name, e.clock().time + std::max(0.0f, first),
                          std::max(interval, 1e-4f), e.clock().frameCount, std::move(fn)});
}

void Behaviour::cancelInvoke(const std::string& name) {
    // Marks every timer of that name without erasing, so the list keeps its shape if a timer's own
    // function cancels it.
    for (auto& t : Engine::current().timers())
        if (t.owner.get() == this && t.name == name) t.cancelled = true;
}

void Behaviour::cancelInvoke() {
    for (auto& t : Engine::current().timers())
        if (t.owner.get() == this) t.cancelled = true;
}

bool Behaviour::isInvoking(const std::string& name) const {
    auto& ts = Engine::current().timers();
    return std::any_of(ts.begin(), ts.end(),
                       [&](const Engine::Timer& t) { return !t.cancelled && t.owner.get() == this && t.name == name; });
}

bool Behaviour::isInvoking() const {
    auto& ts = Engine::current().timers();
    return std::any_of(ts.begin(), ts.end(), [&](const Engine::Timer& t) { return !t.cancelled && t.owner.get() == this; });
}

}  // namespace flume
