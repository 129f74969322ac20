#pragma once
// Scene glue of the gameplay cameras: fades the loose obstacles that come near the camera in use (a
// ball knocked up and back, one the chase camera passes over), so that none ever fills the picture.
// A knocked obstacle turns see-through within `far` metres of the camera and is gone within `near`;
// it is drawn as before once it is farther again.
//
// Only knocked obstacles can come near, and they are few: each one is handed over when the knock
// sets it loose (watch(), from KnockedMass), and the fade looks at those alone, every frame, until
// they are destroyed. Nothing is asked of the physics world.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace flume {

class GameObject;
class Renderer;

class LooseObstacleFade : public Behaviour {
public:
    float far = 4.0f;
    float near = 1.5f;

    // The fade of the running gameplay scene, if any.
    static Ref<LooseObstacleFade> instance;

    // A loose obstacle knocked loose: faded near the camera from the next late update on.
    void watch(GameObject* obstacle);

protected:
    void awake() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    struct Faded {
        Ref<Renderer> renderer;
        MaterialPtr drawn;  // its material before the fade
    };
    void restore(Faded& f);
    std::vector<Ref<GameObject>> loose_;
    std::vector<Faded> faded_;
};

}  // namespace flume
