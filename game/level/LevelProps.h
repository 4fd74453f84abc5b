#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"
#include "game/level/TriggerReceivers.h"
#include "game/rewind/IRewindable.h"

namespace Trelvex {

class Localization;

// The finish banner: shows itself torn once the bike or the rider hits it.
class GoalBreaker final : public engine::Component {
public:
    using Sprite = std::shared_ptr<const engine::VectorSprite>;
    Sprite GoalSprite;
    Sprite GoalBrokenSprite;
    engine::Handle<engine::SpriteRenderer> goalSpriteRenderer;
    std::uint32_t breakGoalLayerA = 0;
    std::uint32_t breakGoalLayerB = 0;

    bool broken() const;
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// Turns gravity along its own x axis, keeping its strength, when something enters its zone.
class GravityChange final : public engine::Component,
                            public ITrigger2DReceiver,
                            public IRewindable {
public:
    class RewindableGravityChangeRecord final : public RewindState {
    public:
        engine::Vec2 Gravity;
    };
    static constexpr engine::Vec2 DEFAULT_GRAVITY{0.0f, -9.81f};

    engine::Handle<engine::GameObject> Trigger2DObject;
    std::uint32_t triggerLayers = 0xffffffffu;
    engine::Handle<engine::ParticleSystem> ImpulseParticles;

    void OnCustomTriggerEnter2D(Trigger2D& trigger, engine::Collider2D& other) override;
    void OnCustomTriggerStay2D(Trigger2D&, engine::Collider2D&) override {}
    void OnCustomTriggerExit2D(Trigger2D&, engine::Collider2D&) override {}

    void Awake() override;
    void OnDestroy() override;

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;

private:
    void setGravity(engine::Vec2 gravity) const;
    engine::Vec2 gravity() const;
};

// A sign that appears when a trigger tells it to, asking the rider to boost.
class InGameTutorialSign final : public engine::Component,
                                 public ITriggerInLevelReceiver,
                                 public ITriggerAreaInLevelReceiver {
public:
    engine::Handle<engine::TextRenderer> TutorialText;
    engine::Handle<engine::GameObject> canvas;
    // Whether the player has a keyboard (then the sign names the key too).
    bool keyboardConnected = true;

    void Awake() override;
    void TriggerExecuted(TriggerInLevel&) override { show(); }
    void TriggerAreaEnter(TriggerAreaInLevel&) override { show(); }
    void TriggerAreaExit(TriggerAreaInLevel&) override {}

private:
    void show();
};

// A bird that takes off along its path when the bike passes, crying twice on the way.
class Eagle final : public engine::Component, public ITrigger2DReceiver, public IRewindable {
public:
    class RewindableEagleRecord final : public RewindState {
    public:
        bool TriggerIsActive = false;
    };

    engine::Handle<engine::GameObject> Trigger;
    // The flight: points relative to the start, flown one after another in `PathDuration`.
    std::vector<engine::Vec2> Path;
    float PathDuration = 8.0f;
    // The wings, beaten a few times per play of the flapping.
    engine::Handle<engine::GameObject> WingsFlapping;
    // Plays the cry; none = a silent bird.
    std::function<void()> CrySound;
    bool _isFlying = false;

    bool wingsPlaying() const;
    void Awake() override;
    void Update() override;

    void OnCustomTriggerEnter2D(Trigger2D& trigger, engine::Collider2D& other) override;
    void OnCustomTriggerStay2D(Trigger2D&, engine::Collider2D&) override {}
    void OnCustomTriggerExit2D(Trigger2D&, engine::Collider2D&) override {}

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;

private:
    void playWings();
    engine::Vec3 start_;
    float flown_ = 0.0f;
    engine::TweenId wings_ = engine::kNoTween;
    bool restartPending_ = false;
    engine::Random random_{11};
};

}  // namespace Trelvex
