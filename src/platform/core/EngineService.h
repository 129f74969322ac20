#pragma once
// A subsystem the engine drives at fixed points of the frame (input, physics, animation, audio,
// the render model). Drawing is no service: the host draws at step 8 through Engine::tick. Services are created on first use by Engine::service<T>() and live as long as the
// engine; they run in ascending `order()`, then in creation order.
#include <cstddef>

#include "platform/core/FramePhases.h"

namespace flume {

class Scene;

class EngineService {
public:
    virtual ~EngineService() = default;
    virtual int order() const { return 0; }

    virtual void beginFrame() {}                 // 1. input
    virtual void fixedStep(float /*dt*/) {}      // 3. after the fixed updates of one step
    virtual void afterUpdate() {}                // between update and routines
    virtual void animate() {}                    // 6. state machines, IK
    virtual void afterLateUpdate() {}            // after late update (audio mixing, cameras)
    virtual void endFrame() {}                   // 9. after deferred destroys and scene loads
    virtual void sceneUnloading(Scene& /*scene*/) {}
    virtual void sceneLoaded(Scene& /*scene*/) {}
};

// The per-frame hooks, as flags: the engine calls a service only at the hooks its class has its
// own version of, so that a frame does not call every service at every point.
enum ServiceHook : unsigned {
    kBeginFrameHook = 1,
    kFixedStepHook = 2,
    kAfterUpdateHook = 4,
    kAnimateHook = 8,
    kAfterLateUpdateHook = 16,
    kEndFrameHook = 32,
};
constexpr std::size_t kServiceHookCount = 6;

namespace detail {

template <class T>
constexpr unsigned serviceHooksOf() {
    unsigned hooks = 0;
    auto own = [&hooks]<class M>(M, ServiceHook hook) {
        if (ownVersion<M, EngineService>()) hooks |= hook;
    };
    // A hook the class cannot be asked about here (made private) counts as its own.
    if constexpr (requires { &T::beginFrame; })
        own(&T::beginFrame, kBeginFrameHook);
    else
        hooks |= kBeginFrameHook;
    if constexpr (requires { &T::fixedStep; })
        own(&T::fixedStep, kFixedStepHook);
    else
        hooks |= kFixedStepHook;
    if constexpr (requires { &T::afterUpdate; })
        own(&T::afterUpdate, kAfterUpdateHook);
    else
        hooks |= kAfterUpdateHook;
    if constexpr (requires { &T::animate; })
        own(&T::animate, kAnimateHook);
    else
        hooks |= kAnimateHook;
    if constexpr (requires { &T::afterLateUpdate; })
        own(&T::afterLateUpdate, kAfterLateUpdateHook);
    else
        hooks |= kAfterLateUpdateHook;
    if constexpr (requires { &T::endFrame; })
        own(&T::endFrame, kEndFrameHook);
    else
        hooks |= kEndFrameHook;
    return hooks;
}

}  // namespace detail
}  // namespace flume
