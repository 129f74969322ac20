#pragma once
// A light: directional (the sun, along the object's forward axis) or point (at the object, fading to
// nothing at `range`).
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace flume {

enum class LightType { Directional, Point };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace flume
