#pragma once
// Base of every game component. Each callback is a virtual with an empty default; the engine calls
// them in the frame order of Engine::tick. Only behaviours that are enabled and whose object is active
// in the hierarchy receive frame callbacks.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace flume {

class Collider;
struct Collision;
struct ControllerColliderHit;
struct PointerEventData;

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait. A routine started on an inactive object does
    // not run (and logs an error line), as on the platform the game was made for.
    Coroutine startCoroutine(Routine r);
    void stopCoroutine(const Coroutine& c);
    void stopAllCoroutines();

    // By-name timers on scaled time; they keep running while the behaviour is disabled and end
    // with it. A delay of 0 fires on the next frame.
    void invoke(const std::string& name, float delay, std::function<void()> fn);
    void invokeRepeating(const std::string& name, float first, float interval, std::function<void()> fn);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;
    bool isInvoking() const;

    // Callbacks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
    virtual void onAnimatorIK(int /*layerIndex*/) {}
    // Pointer events on this object's widget (the UI's hit test routes them here).
    virtual void onPointerDown(const PointerEventData& /*e*/) {}
    virtual void onPointerUp(const PointerEventData& /*e*/) {}
    virtual void onPointerClick(const PointerEventData& /*e*/) {}
    virtual void onBeginDrag(const PointerEventData& /*e*/) {}
    virtual void onDrag(const PointerEventData& /*e*/) {}
    virtual void onEndDrag(const PointerEventData& /*e*/) {}

    bool hasStarted() const { return started_; }

protected:
    void engineAwake() override;
    void engineSetLive(bool live) override;
    void engineDestroy() override;
    bool isBehaviour() const override { return true; }

private:
    bool enabled_ = true;
    bool live_ = false;      // onEnable delivered and not yet onDisable
    bool started_ = false;
    int liveIndex_ = -1;     // place in the engine's list of live behaviours
    int phaseIndex_[3] = {-1, -1, -1};  // and in its lists of each frame phase
    friend class Engine;
    friend class GameObject;
};

}  // namespace flume
