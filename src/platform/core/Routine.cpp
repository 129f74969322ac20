/*
 * Turns each co_await into a record in the routine's shared state: the kind of wait, the frame it
 * began and, for timed waits, the deadline on the chosen clock.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"

namespace flume::detail {

flume::Routine RoutinePromise::get_return_object() { return flume::Routine(RoutineHandle::from_promise(*this)); }

void RoutinePromise::Awaiter::await_suspend(std::coroutine_handle<>) noexcept {
    RoutineState& s = *promise->state;
    Clock& c = Engine::current().clock();
    s.wait = kind;
    s.waitFrame = c.frameCount;
    if (kind == WaitKind::Scaled) s.until = c.time + seconds;
    if (kind == WaitKind::Realtime) s.until = c.realtime + seconds;
}

RoutinePromise::ChildAwaiter RoutinePromise::await_transform(flume::Routine&& r) {
    auto h = r.release();
    // An empty Routine gives a null child, which await_ready() treats as finished, so the parent
    // runs on without suspending.
    if (!h) return {this, nullptr};
    auto child = std::make_shared<RoutineState>();
    child->handle = h;
    child->owner = state->owner;
    // Must be set before startRoutine(), because the child's own waits write through this pointer.
    h.promise().state = child;
    Engine::current().startRoutine(child);
    return {this, child};
}

void RoutinePromise::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    promise->state->wait = WaitKind::Child;
    promise->state->child = child;
    child->parent = promise->state;
    promise->state->waitFrame = Engine::current().clock().frameCount;
}

}  // namespace flume::detail
