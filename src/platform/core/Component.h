#pragma once
// A Component is attached to exactly one GameObject for its whole life.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FramePhases.h"
#include "platform/core/Object.h"

namespace flume {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool compareTag(std::string_view t) const;

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

protected:
    const std::string& nameImpl() const override;
    void setNameImpl(std::string n) override;
    void destroyNow() override;

    // Lifecycle dispatch the engine drives; Behaviour turns these into its callbacks.
    virtual void engineAwake() {}
    virtual void engineSetLive(bool) {}
    virtual void engineDestroy() {}
    virtual bool isBehaviour() const { return false; }

    bool awakened_ = false;

private:
    GameObject* gameObject_ = nullptr;
    unsigned framePhases_ = kAllFramePhases;  // FramePhase bits of its class, set when it is added
    friend class GameObject;
    friend class Engine;
};

}  // namespace flume
