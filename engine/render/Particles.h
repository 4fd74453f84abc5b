#pragma once
#include <cstdint>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/render/Color.h"
#include "engine/render/Geometry.h"

namespace engine {

// Colour along a particle's life: stops at times 0..1, linear between them.
struct ColorGradient {
    struct Stop {
        float time;
        Color color;
    };
    std::vector<Stop> stops;  // empty = white throughout
    Color evaluate(float t) const;
};

struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
};

struct ParticleSettings {
    float duration = 5.0f;  // one cycle of emission
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    FloatRange startLifetime{1.0f, 1.0f};
    FloatRange startSpeed{1.0f, 1.0f};
    FloatRange startSize{0.2f, 0.2f};  // diameter in world (or local) units
    Color startColorA = Color::white();
    Color startColorB = Color::white();       // each particle picks a random blend of A and B
    float directionDegrees = 90.0f;           // centre of the emission cone, 0 = +x, 90 = up
    float spreadDegrees = 30.0f;              // full width of the cone
    float shapeRadius = 0.0f;                 // particles start inside this disc
    ColorGradient colorOverLifetime;          // multiplies the start colour
    FloatRange sizeOverLifetime{1.0f, 1.0f};  // size multiplier at birth and at death
    Vec2 gravity{0.0f, 0.0f};                 // acceleration, units per second squared
    int maxParticles = 1000;
    bool worldSpace = true;  // false: particles move with the emitter
    uint64_t seed = 1;
};

struct Particle {
    Vec2 position;  // world space, or emitter space when not worldSpace
    Vec2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor;
};

// The CPU side of a particle system: emission, motion and ageing. Drawing and the emitter's
// transform belong to the component that owns it.
class ParticleSimulation final {
public:
    explicit ParticleSimulation(ParticleSettings settings = {});

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    void play();
    // Stops emitting; living particles finish their lives unless `clear` is also called.
    void stop();
    void clear();
    bool isPlaying() const { return playing_; }
    // True while playing or while particles are still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    // Emits n particles now, whether playing or not.
    void emit(int n, const Affine2& emitterToWorld);

    // Advances by dt seconds; emitterToWorld places new particles (ignored in local space).
    void update(float dt, const Affine2& emitterToWorld);

    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle now.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

private:
    void spawn(const Affine2& emitterToWorld);

    ParticleSettings settings_;
    Random random_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
};

}  // namespace engine
