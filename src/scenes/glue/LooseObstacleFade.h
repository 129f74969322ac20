#pragma once
// Scene glue of the gameplay cameras: fades the loose obstacles that come near the camera in use (a
// ball knocked up and back, one the chase camera passes over), so that none ever fills the picture.
// A knocked obstacle (tagged "Physics", with a body) turns see-through within `far` metres of the
// camera and is gone within `near`; it is drawn as before once it is farther again.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace flume {

class Renderer;

class LooseObstacleFade : public Behaviour {
public:
    float far = 4.0f;
    float near = 1.5f;

protected:
    void lateUpdate() override;
    void onDisable() override;

private:
    struct Faded {
        Ref<Renderer> renderer;
        MaterialPtr drawn;  // its material before the fade
    };
    void restore(Faded& f);
    std::vector<Faded> faded_;
};

}  // namespace flume
