#pragma once
// Base of the components that draw their object. `sharedMaterial()` is the material the renderer was
// given, shared with others; the first call of `material()` makes the renderer an own copy of it
// (named "<name> (Instance)") and from then on `material()` returns that copy and the renderer draws
// with it, so colour changes stay on this renderer.
#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

namespace flume {

class Renderer : public Behaviour {
public:
    const MaterialPtr& sharedMaterial() const { return shared_; }
    // Gives a new shared material and drops an own copy.
    void setSharedMaterial(MaterialPtr m);
    // The renderer's own instance, made on first use (from a white lit default when none is shared).
    Material* material();
    bool hasOwnMaterial() const { return own_ != nullptr; }
    // What the renderer draws with: its own instance if it has one, else the shared material.
    const Material* renderMaterial() const { return own_ ? own_.get() : shared_.get(); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    MaterialPtr shared_;
    MaterialPtr own_;
};

}  // namespace flume
