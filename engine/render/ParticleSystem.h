#pragma once
#include <memory>

#include "engine/render/Particles.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/VectorSprite.h"

namespace engine {

// Particles emitted at the object; each drawn as a disc of its size or as `sprite` scaled to
// it. Advances on scaled time (it freezes when the game pauses) unless told otherwise.
class ParticleSystem final : public Renderer2D {
public:
    explicit ParticleSystem(ParticleSettings settings = {}) : simulation_(std::move(settings)) {}

    ParticleSettings& settings() { return simulation_.settings(); }
    std::shared_ptr<const VectorSprite> sprite;  // drawn in a 1 x 1 unit box per particle
    bool additive = false;
    bool useUnscaledTime = false;

    void play() { simulation_.play(); }
    void stop() { simulation_.stop(); }
    void clear() { simulation_.clear(); }
    void emit(int count);
    bool isPlaying() const { return simulation_.isPlaying(); }
    bool isAlive() const { return simulation_.isAlive(); }
    size_t particleCount() const { return simulation_.particles().size(); }
    const ParticleSimulation& simulation() const { return simulation_; }
    // Advances by dt; Update calls it with the frame's delta.
    void simulate(float dt);

    void Start() override;
    void Update() override;
    void draw(WorldDrawContext& context) override;
    // Around the living particles, so fires and dust out of view cost nothing to draw.
    Rect worldBounds() const override;
    bool drawsNothing() const override { return simulation_.particles().empty(); }

private:
    ParticleSimulation simulation_;
};

}  // namespace engine
