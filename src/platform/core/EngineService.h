#pragma once
// A subsystem the engine drives at fixed points of the frame (input, physics, animation, audio,
// the render model). Drawing is no service: the host draws at step 8 through Engine::tick. Services are created on first use by Engine::service<T>() and live as long as the
// engine; they run in ascending `order()`, then in creation order.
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

}  // namespace flume
