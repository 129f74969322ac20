#pragma once
// A particle effect, simulated by the render world once per frame on scaled time (frozen while the
// game is paused) with its own seeded generator, so every run of an effect is the same. Particles
// leave the object's position in a cone around its forward axis and live in world space.
//
// Play() starts emission from the effect's beginning: `rateOverTime` particles per second plus the
// bursts at their times (an effect already playing keeps going; one on an inactive object does not
// start). A looping effect keeps emitting; one that does not loop stops emitting by itself once
// `duration` has passed, and when its last particle has died it is done (isAlive() false) and
// `stopAction` applies. Stop() ends emission and lets the particles die out; Clear() removes them.
// Deactivating the effect's object stops it and removes its particles.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace flume {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

struct ParticleBurst {
    float time = 0;  // seconds after Play
    int count = 10;
};

enum class ParticleStopAction { None, Disable, Destroy };

class ParticleSystem : public Behaviour {
public:
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;  // play each time the effect becomes enabled and active
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();  // colour at the end of a particle's life (alpha fades with it)
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    float coneAngle = 25;       // half-angle in degrees around the forward axis; 0 shoots straight
    float gravityModifier = 0;  // times 9.81 downwards
    int maxParticles = 1000;
    std::uint32_t randomSeed = 0;  // 0: derived from the object's name, so copies of a prefab agree
    ParticleStopAction stopAction = ParticleStopAction::None;

    void Play();
    void Stop();
    void Clear();
    // Emits `count` particles now.
    void Emit(int count);

    // Emitting (between Play and Stop or the end of a non-looping duration).
    bool isPlaying() const { return playing_; }
    // Emitting or with particles left.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return static_cast<float>(time_); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // One step of `dt` seconds (the render world's per-frame call).
    void simulate(float dt);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float nextRandom();  // [0, 1)
    void spawn();
    bool playing_ = false;
    double time_ = 0;      // seconds into the current cycle; double so frame sums reach the duration
    double emitDebt_ = 0;  // fractional particles owed by the rate
    std::size_t nextBurst_ = 0;
    std::uint32_t rng_ = 1;
    std::vector<Particle> particles_;
};

}  // namespace flume
