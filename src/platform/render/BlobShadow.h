#pragma once
// The soft round shadow under a figure, drawn where the ground below it was last found. The renderer
// only draws it: finding the ground is the scene's work (scenes/glue/ShadowGround does it with the
// physics world), so drawing never queries physics. No ground, no shadow.
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace flume {

class BlobShadow : public Behaviour {
public:
    struct Ground {
        Vector3 point;
        Vector3 normal;
    };
    void setGround(Vector3 point, Vector3 normal) { ground_ = Ground{point, normal}; }
    void clearGround() { ground_.reset(); }
    const std::optional<Ground>& ground() const { return ground_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::optional<Ground> ground_;
};

}  // namespace flume
