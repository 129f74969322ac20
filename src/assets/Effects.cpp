/*
 * Builds the particle effects as prefabs whose factory functions create an object and configure a
 * particle system on it. The one-shot effects go through oneShot(), which turns a row of numbers
 * into a burst that ends by destroying its own object. The coin's pop wraps such a burst and hangs
 * a coin model under it. Confetti and heal set up their own systems, since they emit over time and
 * leave their object in place.
 */
#include "assets/Effects.h"

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "assets/PopAway.h"

namespace flume {

namespace {

struct Burst {
    const char* name;
    int count;
    float lifetime, speed, size, cone, gravity;
    Color start, end;
};

// A one-shot burst that plays as soon as it is spawned and removes its object when it is over.
Prefab oneShot(Burst b) {
    // The row is captured by value, so the template can outlive the call that made it. The name in
    // it is only a pointer and must live as long, as a string literal does.
    return Prefab(b.name, [b](Scene&) {
        GameObject* go = GameObject::create(b.name);
        auto* ps = go->addComponent<ParticleSystem>();
        ps->looping = false;
        ps->duration = 0.1f;
        ps->rateOverTime = 0;
        ps->bursts = {{0, b.count}};
        ps->startLifetime = b.lifetime;
        ps->startSpeed = b.speed;
        ps->startSize = b.size;
        ps->coneAngle = b.cone;
        ps->gravityModifier = b.gravity;
        ps->startColor = b.start;
        ps->endColor = b.end;
        // The cap equals the burst, 28 for the coin's pop, and the zero rate above adds no more
        // particles.
        ps->maxParticles = b.count;
        ps->stopAction = ParticleStopAction::Destroy;
        return go;
    });
}

}  // namespace

Prefab Effects::coinPop() {
    Prefab sparkle = oneShot({"CoinPop", 28, 0.55f, 3.2f, 0.17f, 75, 0.35f, {1, 0.88f, 0.25f, 1}, {1, 1, 0.85f, 0}});
    return Prefab("CoinPop", [sparkle](Scene&) {
        GameObject* go = sparkle.instantiate();
        // The coin itself, springing up out of the burst.
        static const MeshPtr coin = std::make_shared<Mesh>(MeshBuilder::cylinder(0.3f, 0.07f, 20));
        static const MaterialPtr gold = [] {
            auto m = Material::create("PoppedCoin", {1, 0.8f, 0.15f, 1});
            m->emission = Color{0.7f, 0.5f, 0.05f, 1};
            return m;
        }();
        // Parented to the burst's object, so the coin goes too when the stop action destroys that
        // object.
        GameObject* popped = GameObject::create("PoppedCoin", go->transform());
        popped->addComponent<MeshFilter>()->mesh = coin;
        popped->addComponent<MeshRenderer>()->setSharedMaterial(gold);
        popped->addComponent<PopAway>();
        return go;
    });
}

Prefab Effects::dust() {
    return oneShot({"Dust", 24, 1.2f, 1.5f, 0.45f, 70, -0.05f, {0.75f, 0.65f, 0.5f, 0.8f}, {0.8f, 0.75f, 0.65f, 0}});
}

Prefab Effects::hit() {
    return oneShot({"HitFlash", 14, 0.35f, 4.0f, 0.18f, 60, 0, {1, 1, 1, 1}, {1, 0.4f, 0.3f, 0}});
}

Prefab Effects::splash() {
    return oneShot({"Splash", 60, 1.1f, 6.0f, 0.25f, 35, 1.0f, {0.85f, 0.95f, 1, 0.9f}, {0.6f, 0.85f, 1, 0}});
}

Prefab Effects::confetti() {
    return Prefab("Confetti", [](Scene&) {
        GameObject* go = GameObject::create("Confetti");
        auto* ps = go->addComponent<ParticleSystem>();
        ps->looping = false;
        ps->playOnAwake = false;
        ps->duration = 2.5f;
        ps->rateOverTime = 90;
        ps->bursts = {{0, 60}};
        ps->startLifetime = 3;
        ps->startSpeed = 5;
        ps->startSize = 0.15f;
        ps->coneAngle = 55;
        ps->gravityModifier = 0.25f;
        ps->startColor = {1, 0.3f, 0.5f, 1};
        ps->endColor = {0.3f, 0.6f, 1, 0.2f};
        // One run emits 60 + 90 * 2.5 = 285 particles. Each lives 3 s, longer than the emission
        // lasts, so nearly the whole run can be in the air at once and must fit.
        ps->maxParticles = 600;
        return go;
    });
}

Prefab Effects::heal() {
    return Prefab("HealFX", [](Scene&) {
        GameObject* go = GameObject::create("HealFX");
        go->transform()->setLocalEulerAngles({-90, 0, 0});  // sprays upwards
        auto* ps = go->addComponent<ParticleSystem>();
        ps->looping = true;
        ps->duration = 1;
        ps->rateOverTime = 40;
        ps->startLifetime = 0.8f;
        ps->startSpeed = 1.6f;
        ps->startSize = 0.14f;
        ps->coneAngle = 40;
        ps->startColor = {0.45f, 1, 0.5f, 1};
        ps->endColor = {0.8f, 1, 0.6f, 0};
        // About 40 * 0.8 = 32 sparkles are alive at a time, well under the cap.
        ps->maxParticles = 64;
        return go;
    });
}

}  // namespace flume
