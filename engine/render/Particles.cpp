/*
 * Simulates particles on the CPU. Each update ages and moves the living, removes the expired, then
 * spawns from bursts and from the steady rate, all through spawn, which enforces the particle
 * limit. Colour and size are not stored per step but worked out from age over lifetime when asked
 * for.
 */
#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>

namespace engine {
// Stops must be in ascending time order. Outside their range the nearest end colour holds; between
// stops at 0.2 and 0.6, t = 0.3 blends a quarter of the way.
Color ColorGradient::evaluate(float t) const {
    if (stops.empty())
        return Color::white();
    if (t <= stops.front().time)
        return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].time) {
            const float span = stops[i].time - stops[i - 1].time;
            const float f = span > 0.0f ? (t - stops[i - 1].time) / span : 1.0f;
            return lerp(stops[i - 1].color, stops[i].color, f);
        }
    }
    return stops.back().color;
}

// The seed is read once, here, so changing it through settings() later has no effect on the random
// sequence.
ParticleSimulation::ParticleSimulation(ParticleSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {}

// Calling this while already playing does not restart the cycle. After a stop the clock returns to
// 0, so bursts at time 0 fire again, and particles still alive are kept.
void ParticleSimulation::play() {
    if (playing_)
        return;
    playing_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
}

void ParticleSimulation::stop() {
    playing_ = false;
}

void ParticleSimulation::clear() {
    particles_.clear();
}

void ParticleSimulation::emit(int n, const Affine2& emitterToWorld) {
    for (int i = 0; i < n; ++i) spawn(emitterToWorld);
}

// The random draws happen in a fixed order, so reordering them changes how an effect looks for a
// given seed. At the limit the particle is silently skipped and nothing is drawn from the
// generator.
void ParticleSimulation::spawn(const Affine2& emitterToWorld) {
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles)
        return;
    const ParticleSettings& s = settings_;
    Particle p;
    const float angle =
        (s.directionDegrees + random_.range(-0.5f, 0.5f) * s.spreadDegrees) * kDegToRad;
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    const float speed = random_.range(s.startSpeed.min, s.startSpeed.max);
    Vec2 offset;
    if (s.shapeRadius > 0.0f) {
        // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at
        // half the radius, which encloses a quarter of the area.
        const float r = s.shapeRadius * std::sqrt(static_cast<float>(random_.value()));
        const float a = random_.range(0.0f, 2.0f * 3.14159265f);
        offset = {std::cos(a) * r, std::sin(a) * r};
    }
    p.position = offset;
    p.velocity = dir * speed;
    if (s.worldSpace) {
        p.position = emitterToWorld.apply(offset);
        p.velocity = emitterToWorld.applyVector(p.velocity);
    }
    // The lower limit keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(1e-3f, random_.range(s.startLifetime.min, s.startLifetime.max));
    p.startSize = random_.range(s.startSize.min, s.startSize.max);
    p.startColor = lerp(s.startColorA, s.startColorB, static_cast<float>(random_.value()));
    particles_.push_back(p);
}

void ParticleSimulation::update(float dt, const Affine2& emitterToWorld) {
    if (dt < 0.0f)
        dt = 0.0f;
    // Age and move first, so a particle born this step starts at the emitter.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += settings_.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_)
        return;
    const float before = cycleTime_;
    cycleTime_ += dt;
    // The window includes its start but not its end, so a burst on the boundary between two steps
    // fires once.
    for (const ParticleBurst& b : settings_.bursts)
        if (b.time >= before && b.time < cycleTime_)
            emit(b.count, emitterToWorld);
    // Fractions of a particle carry over: at 10 per second and steps of 0.016 s the debt grows by
    // 0.16, and the seventh step reaches 1.12, emits one and keeps 0.12. Particles refused at the
    // limit are still paid off, so no backlog builds up.
    emitDebt_ += settings_.emissionRate * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    emit(n, emitterToWorld);
    if (cycleTime_ >= settings_.duration) {
        if (settings_.looping) {
            // With a duration of 5, a clock at 5.02 wraps to 0.02, keeping the overshoot so that
            // cycles do not drift.
            cycleTime_ = std::fmod(cycleTime_, std::max(settings_.duration, 1e-3f));
            // Bursts at the very start of the next cycle.
            for (const ParticleBurst& b : settings_.bursts)
                if (b.time < cycleTime_)
                    emit(b.count, emitterToWorld);
        } else {
            playing_ = false;
        }
    }
}

Color ParticleSimulation::colorOf(const Particle& p) const {
    return p.startColor * settings_.colorOverLifetime.evaluate(p.age / p.lifetime);
}

float ParticleSimulation::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const FloatRange& m = settings_.sizeOverLifetime;
    return p.startSize * (m.min + (m.max - m.min) * t);
}

}  // namespace engine
