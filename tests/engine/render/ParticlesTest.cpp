#include <gtest/gtest.h>

#include "engine/render/Particles.h"

namespace engine {
namespace {

constexpr float kDt = 0.02f;

ParticleSettings fountain() {
    ParticleSettings s;
    s.emissionRate = 50;
    s.bursts = {{0.0f, 7}};
    s.duration = 1.0f;
    s.looping = false;
    s.startLifetime = {0.5f, 0.5f};
    s.startSpeed = {2.0f, 2.0f};
    s.spreadDegrees = 0;
    s.directionDegrees = 0;
    s.gravity = {0, -10};
    s.seed = 42;
    return s;
}

TEST(Particles, EmitsByRateAndBurstAndDiesByLifetime) {
    ParticleSimulation sim(fountain());
    sim.play();
    const Affine2 at = Affine2::translation({3, 4});
    sim.update(kDt, at);
    EXPECT_EQ(sim.particles().size(), 7u + 1u);        // the burst plus one of 50/s in 20 ms
    for (int i = 1; i < 30; ++i) sim.update(kDt, at);  // 0.6 s
    // The burst has died; of the steady stream only the last 0.5 s (25 particles) live.
    EXPECT_NEAR(static_cast<int>(sim.particles().size()), 25, 1);
    // A particle emitted at (3, 4) along +x at 2 u/s under gravity.
    const Particle& oldest = sim.particles().front();
    EXPECT_NEAR(oldest.position.x, 3.0f + 2.0f * oldest.age, 0.05f);
    EXPECT_LT(oldest.position.y, 4.0f);
    // Not looping: after its duration it stops and the last particles die out.
    for (int i = 0; i < 60; ++i) sim.update(kDt, at);
    EXPECT_FALSE(sim.isPlaying());
    EXPECT_FALSE(sim.isAlive());
}

TEST(Particles, SameSeedSameParticlesAndStopClearBehave) {
    ParticleSettings s = fountain();
    s.spreadDegrees = 90;
    s.startSize = {0.1f, 0.5f};
    s.looping = true;
    ParticleSimulation a(s), b(s);
    a.play();
    b.play();
    for (int i = 0; i < 10; ++i) {
        a.update(kDt, {});
        b.update(kDt, {});
    }
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].startSize, b.particles()[i].startSize);
    }
    const size_t alive = a.particles().size();
    a.stop();
    a.update(kDt, {});
    EXPECT_EQ(a.particles().size(), alive);  // stop keeps the living ones
    a.clear();
    EXPECT_TRUE(a.particles().empty());
}

TEST(Particles, ColourAndSizeFollowTheLifeAndLocalSpaceIgnoresTheEmitter) {
    ParticleSettings s = fountain();
    s.bursts = {};
    s.colorOverLifetime.stops = {{0.0f, Color::white()}, {1.0f, Color{1, 1, 1, 0}}};
    s.sizeOverLifetime = {1.0f, 3.0f};
    s.startSize = {1.0f, 1.0f};
    s.worldSpace = false;
    s.gravity = {};
    ParticleSimulation sim(s);
    sim.emit(1, Affine2::translation({100, 100}));
    sim.update(0.25f, Affine2::translation({100, 100}));
    const Particle& p = sim.particles().front();
    EXPECT_NEAR(sim.colorOf(p).a, 0.5f, 1e-4f);
    EXPECT_NEAR(sim.sizeOf(p), 2.0f, 1e-4f);
    EXPECT_NEAR(p.position.x, 0.5f, 1e-4f);  // local: relative to the emitter
}

}  // namespace
}  // namespace engine
