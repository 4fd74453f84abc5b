/*
 * Connects a particle simulation to the scene: each frame's delta and the object's transform go
 * in, and the resulting particles come out as discs or sprites through the painter. Whether
 * particles live in world or emitter space decides which transform draw and worldBounds apply, and
 * the two must agree for culling to match the picture.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <limits>

#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Start() {
    if (simulation_.settings().playOnAwake)
        simulation_.play();
}

void ParticleSystem::Update() {
    simulate(useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime());
}

void ParticleSystem::simulate(float dt) {
    // An idle system has nothing to age or emit; levels carry many of them (fires, leaves).
    if (!simulation_.isPlaying() && simulation_.particles().empty()) {
        return;
    }
    // Without cosmetics time stands still here: particles neither age nor disappear, and emit adds
    // none.
    if (!world().showsCosmetics()) {
        return;
    }
    simulation_.update(dt, localToWorld());
}

void ParticleSystem::emit(int count) {
    if (!world().showsCosmetics()) {
        return;
    }
    simulation_.emit(count, localToWorld());
}

void ParticleSystem::draw(WorldDrawContext& context) {
    if (simulation_.particles().empty())
        return;
    Painter& p = context.painter;
    // World-space particles had the emitter's transform applied at birth, so applying it again
    // would displace them.
    const Affine2 space = simulation_.settings().worldSpace ? context.worldToPixel
                                                            : context.worldToPixel * localToWorld();
    if (additive)
        p.setBlend(BlendMode::Additive);
    p.setTransform(space);
    for (const Particle& particle : simulation_.particles()) {
        const Color c = simulation_.colorOf(particle);
        const float size = simulation_.sizeOf(particle);
        if (c.a <= 0.0f || size <= 0.0f)
            continue;
        // The space is set again for each sprite, so it holds whatever drawFitted did to the
        // painter for the one before.
        if (sprite) {
            p.setTransform(space);
            sprite->drawFitted(
                p,
                {particle.position.x - size * 0.5f, particle.position.y - size * 0.5f, size, size},
                c);
        } else {
            p.fillCircle(particle.position, size * 0.5f, c);
        }
    }
    // Other renderers share this painter and expect alpha blending, so the mode is put back.
    if (additive)
        p.setBlend(BlendMode::Alpha);
}

Rect ParticleSystem::worldBounds() const {
    const std::vector<Particle>& particles = simulation_.particles();
    if (particles.empty())
        return {};  // draws nothing anyway
    // The box starts inside out, so the first particle sets all four sides: one at (3, 2) of size
    // 0.2 gives x from 2.9 to 3.1.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Particle& particle : particles) {
        const float half = simulation_.sizeOf(particle) * 0.5f;
        x0 = std::min(x0, particle.position.x - half);
        y0 = std::min(y0, particle.position.y - half);
        x1 = std::max(x1, particle.position.x + half);
        y1 = std::max(y1, particle.position.y + half);
    }
    // A tiny box still counts as a place (an empty one would mean "always draw").
    const Rect local{x0, y0, std::max(x1 - x0, 1e-6f), std::max(y1 - y0, 1e-6f)};
    return simulation_.settings().worldSpace ? local : boundsOf(localToWorld(), local);
}

}  // namespace engine
