/*
 * Holds the lists of live render components and steps the particle systems once per frame.
 * Components add and remove themselves, and the lists hold plain pointers, so each component must
 * be removed before it is destroyed. The per-frame step goes through a separate list of Refs
 * instead, because effects can vanish while it runs.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

namespace flume {

namespace {
// Makes registration repeatable: adding a component twice still leaves one entry, so one removal
// is enough.
template <class T>
void addOnce(std::vector<T*>& v, T* x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <class T>
void erase(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

RenderWorld& RenderWorld::get() { return Engine::current().service<RenderWorld>(); }

void RenderWorld::afterLateUpdate() {
    // Stop actions may disable or destroy effects: step a snapshot (its buffer kept between frames).
    if (particles_.empty()) return;
    stepping_.assign(particles_.begin(), particles_.end());
    float dt = Time::deltaTime();
    // An effect stepped earlier may have destroyed or disabled this one, so each is checked again
    // just before its step.
    for (auto& r : stepping_)
        if (ParticleSystem* p = r.get(); p && !p->isPendingDestroy() && p->isActiveAndEnabled())
            p->simulate(dt);
}

void RenderWorld::addCamera(Camera* c) {
    // Enabling again moves the camera to the end under a new, higher number, which keeps the list
    // in enable order.
    removeCamera(c);
    cameras_.push_back({c, ++enableCounter_});
}

void RenderWorld::removeCamera(Camera* c) {
    cameras_.erase(
        std::remove_if(cameras_.begin(), cameras_.end(), [c](const CameraEntry& e) { return e.camera == c; }),
        cameras_.end());
}

void RenderWorld::addRenderer(Renderer* r) { addOnce(renderers_, r); }
void RenderWorld::removeRenderer(Renderer* r) { erase(renderers_, r); }
void RenderWorld::addLight(Light* l) { addOnce(lights_, l); }
void RenderWorld::removeLight(Light* l) { erase(lights_, l); }
void RenderWorld::addParticleSystem(ParticleSystem* p) { addOnce(particles_, p); }
void RenderWorld::removeParticleSystem(ParticleSystem* p) { erase(particles_, p); }
void RenderWorld::addBlobShadow(BlobShadow* s) { addOnce(shadows_, s); }
void RenderWorld::removeBlobShadow(BlobShadow* s) { erase(shadows_, s); }

}  // namespace flume
