/*
 * Runs a particle effect in steps: simulate() first ages and moves the existing particles, then
 * emits new ones, and last applies the stop action. Play() resets the clock, the emission debt,
 * the burst position and the generator, but keeps particles still in flight. Emission by rate, by
 * burst and by hand all go through spawn(), which enforces the particle limit.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace flume {

namespace {
std::uint32_t hashName(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}
}  // namespace

float ParticleSystem::nextRandom() {
    // xorshift32: small, fast and the same on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return float(rng_ >> 8) / float(1u << 24);
}

void ParticleSystem::Play() {
    if (playing_ || !isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    // simulate() walks the bursts forwards by index, so they must be in time order; bursts at
    // equal times keep their given order.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    rng_ = randomSeed ? randomSeed : hashName(gameObject()->name());
    // Xorshift maps 0 to 0, so a zero state would never leave it.
    if (rng_ == 0) rng_ = 0x9E3779B9u;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // The square root spreads directions evenly over the cone instead of crowding its axis: a draw
    // of 0.25 gives half the cone angle.
    float theta = coneAngle * Mathf::Deg2Rad * std::sqrt(nextRandom());
    float phi = 2.0f * Mathf::PI * nextRandom();
    Vector3 local{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
    Particle p;
    p.position = transform()->position();
    p.velocity = transform()->rotation() * local * startSpeed;
    p.color = startColor;
    p.size = startSize;
    // The floor keeps the age / lifetime division in simulate() from dividing by zero.
    p.lifetime = std::max(startLifetime, 1e-4f);
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    bool wasAlive = isAlive();
    if (!wasAlive || dt < 0) return;

    const Vector3 gravity = Vector3::down() * (9.81f * gravityModifier);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.color = Color::lerp(startColor, endColor, p.age / p.lifetime);
    }
    // Ages summed frame by frame fall a hair short of exact lifetimes; allow for that.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age + 1e-5f >= p.lifetime; }),
                     particles_.end());

    if (playing_) {
        // The minimum length makes the loop below advance even when `duration` is zero or
        // negative.
        const double cycle = std::max(duration, 1e-3f);
        double remaining = dt;
        // Walks the step through the effect's cycles, so bursts of a looping effect repeat each cycle.
        while (remaining > 0 && playing_) {
            double span = std::min(remaining, cycle - time_);
            double end = time_ + span;
            // Whole particles are emitted and the fraction is carried over. At rate 10, a span of
            // 0.25 leaves 2.5 owed: 2 are emitted and 0.5 stays, so the next such span emits 3.
            emitDebt_ += double(rateOverTime) * span;
            int n = static_cast<int>(emitDebt_ + 1e-9);
            emitDebt_ = std::max(0.0, emitDebt_ - n);
            Emit(n);
            while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end + 1e-6)
                Emit(bursts[nextBurst_++].count);
            time_ = end;
            remaining -= span;
            if (time_ >= cycle - 1e-6) {
                if (looping) {
                    time_ = 0;
                    nextBurst_ = 0;
                } else {
                    time_ = cycle;
                    playing_ = false;
                }
            }
        }
    }

    // Only the step that takes the effect from alive to done applies the action, so an idle effect
    // does not repeat it.
    if (wasAlive && !isAlive()) {
        if (stopAction == ParticleStopAction::Disable)
            gameObject()->setActive(false);
        else if (stopAction == ParticleStopAction::Destroy)
            Object::destroy(gameObject());
    }
}

void ParticleSystem::onEnable() {
    RenderWorld::get().addParticleSystem(this);
    if (playOnAwake) Play();
}

void ParticleSystem::onDisable() {
    playing_ = false;
    particles_.clear();
    if (auto* w = Engine::current().findService<RenderWorld>()) w->removeParticleSystem(this);
}

}  // namespace flume
