/*
 * Knocked obstacles enter through watch() and stay listed until they are destroyed. Each late
 * update measures their distance to the main camera and makes the near ones transparent, after
 * recording their shared material in faded_. That record is what restore() puts back once an
 * obstacle is far enough, goes inactive or the component is disabled.
 */
#include "scenes/glue/LooseObstacleFade.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace flume {

Ref<LooseObstacleFade> LooseObstacleFade::instance;

void LooseObstacleFade::awake() { instance = this; }

void LooseObstacleFade::watch(GameObject* obstacle) {
    if (!obstacle) return;
    for (const Ref<GameObject>& o : loose_)
        if (o.get() == obstacle) return;
    loose_.push_back(obstacle);
}

void LooseObstacleFade::restore(Faded& f) {
    if (Renderer* r = f.renderer.get()) r->setSharedMaterial(f.drawn);
}

void LooseObstacleFade::onDisable() {
    for (Faded& f : faded_) restore(f);
    faded_.clear();
}

void LooseObstacleFade::lateUpdate() {
    std::erase_if(loose_, [](const Ref<GameObject>& o) { return !o; });
    Camera* cam = Camera::main();
    std::vector<Renderer*> close;
    // The range test also keeps the division below from dividing by zero. When it fails, close
    // stays empty and the last loop restores everything.
    if (cam && far > near) {
        const Vector3 eye = cam->transform()->position();
        for (const Ref<GameObject>& o : loose_) {
            GameObject* go = o.get();
            if (!go->activeInHierarchy()) continue;
            const float distance = Vector3::distance(go->transform()->position(), eye);
            if (distance >= far) continue;
            auto* r = go->getComponent<MeshRenderer>();
            if (!r) continue;
            close.push_back(r);
            auto kept = std::find_if(faded_.begin(), faded_.end(),
                                     [r](const Faded& f) { return f.renderer.get() == r; });
            if (kept == faded_.end()) {
                // Recorded once, before the material is changed below, so a later frame cannot
                // save the faded look as the original.
                faded_.push_back({r, r->sharedMaterial()});
                kept = faded_.end() - 1;
            }
            const Color colour = kept->drawn ? kept->drawn->color : Color::white();
            Material* m = r->material();
            m->shader = ShaderKind::Transparent;
            m->color = colour;
            // Linear between the two distances: with near 1.5 and far 4, a distance of 2.75 gives
            // 1.25 / 2.5 = 0.5.
            m->color.a = Mathf::Clamp01((distance - near) / (far - near));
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
