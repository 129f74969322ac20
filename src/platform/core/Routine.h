#pragma once
// Timed routines: C++20 coroutines returning Routine, started with Behaviour::startCoroutine.
//
//   Routine Splash::LoadingText() {
//       co_await WaitForSeconds{0.2f};        // scaled: frozen while the time scale is 0
//       co_await WaitForSecondsRealtime{5};   // real time
//       co_await NextFrame{};                 // the next frame's routine pass
//   }
//
// Starting one runs it at once up to its first wait. A routine belongs to its component and is
// stopped, never to resume, when the component's object is deactivated or destroyed. Write them
// as member functions taking arguments by value; after each co_await, re-check the Refs you use.
#include "platform/core/Coroutine.h"
#include <cstdint>
#include <exception>
#include <memory>

namespace flume {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};

class Behaviour;
class Routine;

namespace detail {

enum class WaitKind { None, NextFrame, Scaled, Realtime, Child };

struct RoutineState;

struct RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

struct RoutineState {
    RoutineHandle handle;
    Behaviour* owner = nullptr;  // valid while the routine is registered; cleared when the owner dies
    std::uint64_t id = 0;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::uint64_t waitFrame = 0;
    std::shared_ptr<RoutineState> child;
    std::weak_ptr<RoutineState> parent;  // a routine awaiting this one resumes as soon as it ends
    bool done = false;
};

struct RoutinePromise {
    std::shared_ptr<RoutineState> state;

    flume::Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Awaiter {
        RoutinePromise* promise;
        WaitKind kind;
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitForSeconds w) { return {this, WaitKind::Scaled, w.seconds}; }
    Awaiter await_transform(WaitForSecondsRealtime w) { return {this, WaitKind::Realtime, w.seconds}; }
    Awaiter await_transform(NextFrame) { return {this, WaitKind::NextFrame, 0}; }

    struct ChildAwaiter {
        RoutinePromise* promise;
        std::shared_ptr<RoutineState> child;
        bool await_ready() const noexcept { return !child || child->done; }
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(flume::Routine&& r);
};

}  // namespace detail

// A routine not yet started; owns its coroutine frame until startCoroutine takes it.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineHandle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    detail::RoutineHandle release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    detail::RoutineHandle handle_;
};

// Names a started routine so that it can be stopped; stays valid (and harmless) after it ends.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    bool running() const {
        auto s = state_.lock();
        return s && !s->done;
    }
    std::weak_ptr<detail::RoutineState> state() const { return state_; }

private:
    std::weak_ptr<detail::RoutineState> state_;
};

}  // namespace flume
