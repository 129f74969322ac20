#include "assets/Effects.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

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
        ps->maxParticles = b.count;
        ps->stopAction = ParticleStopAction::Destroy;
        return go;
    });
}

}  // namespace

Prefab Effects::coinSparkle() {
    return oneShot({"CoinSparkle", 18, 0.45f, 2.5f, 0.12f, 80, 0, {1, 0.85f, 0.2f, 1}, {1, 1, 0.8f, 0}});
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
        ps->maxParticles = 64;
        return go;
    });
}

}  // namespace flume
