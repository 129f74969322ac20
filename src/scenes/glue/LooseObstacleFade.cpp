/*
 * Fades knocked obstacles by their distance from the main camera. Each late update gathers those
 * in reach, remembers the material of each newcomer, and sets the alpha on the renderer's own
 * material. Entries no longer in reach get the remembered material back, as do all entries when
 * the component is disabled.
 */
#include "scenes/glue/LooseObstacleFade.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace flume {

void LooseObstacleFade::restore(Faded& f) {
    if (Renderer* r = f.renderer.get()) r->setSharedMaterial(f.drawn);
}

void LooseObstacleFade::onDisable() {
    for (Faded& f : faded_) restore(f);
    faded_.clear();
}

void LooseObstacleFade::lateUpdate() {
    Camera* cam = Camera::main();
    std::vector<Renderer*> close;
    // Also keeps the division below from a zero or negative range; when it fails, every faded
    // obstacle is restored.
    if (cam && far > near) {
        const Vector3 eye = cam->transform()->position();
        for (Collider* c :
             Physics::overlapSphere(eye, far, Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
            GameObject* go = c->gameObject();
            if (!go->compareTag("Physics") || !c->attachedRigidbody()) continue;
            auto* r = go->getComponent<MeshRenderer>();
            if (!r || std::find(close.begin(), close.end(), r) != close.end()) continue;
            close.push_back(r);
            auto kept = std::find_if(faded_.begin(), faded_.end(),
                                     [r](const Faded& f) { return f.renderer.get() == r; });
            if (kept == faded_.end()) {
                // The shared material must be remembered before r->material() is altered, or there
                // would be nothing to go back to.
                faded_.push_back({r, r->sharedMaterial()});
                kept = faded_.end() - 1;
            }
            const Color colour = kept->drawn ? kept->drawn->color : Color::white();
            Material* m = r->material();
            m->shader = ShaderKind::Transparent;
            m->color = colour;
            // With near 1.5 and far 4, a distance of 2.75 gives alpha 0.5. The sphere finds
            // colliders but the distance runs to the object's position, so a large obstacle can
            // exceed far; the clamp then gives 1.
            m->color.a =
                Mathf::Clamp01((Vector3::distance(go->transform()->position(), eye) - near) / (far - near));
        }
    }
    // Those no longer near are drawn as they were.
    for (auto it = faded_.begin(); it != faded_.end();) {
        Renderer* r = it->renderer.get();
        if (r && std::find(close.begin(), close.end(), r) != close.end()) {
            ++it;
            continue;
        }
        restore(*it);
        it = faded_.erase(it);
    }
}

}  // namespace flume
