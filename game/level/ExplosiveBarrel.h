/*
 * Declares a level component that takes zone callbacks, runs on the fixed step and can save and
 * restore its run-time state for rewind. The scene settings are filled by the "ExplosiveBarrel"
 * reader in LevelPieceTypes.cpp. The flags and the receiver list under "state" have counterparts
 * in the nested state class, which RewindGetState hands out and RewindSetState takes back as a
 * plain RewindState.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "game/level/TriggerReceivers.h"
#include "game/rewind/IRewindable.h"

namespace Trelvex {

// A barrel that blasts whatever is in its outer zone when the bike comes near, its fuse runs
// out or a remote trigger fires: full force inside the inner zone, none at the outer edge.
class ExplosiveBarrel final : public engine::Component,
                              public ITrigger2DReceiver,
                              public IRewindable {
public:
    // The scene reader casts the position of a name in its "TriggerType" list straight to this
    // enum, so "Timer", second in that list, becomes 1. Change both together.
    enum class TriggeredBy : int {
        Distance = 0,
        Timer = 1,
        DistanceOrTimer = 2,
        DistanceAndTimer = 3,
        Remote = 4
    };
    using Sprite = std::shared_ptr<const engine::VectorSprite>;

    // A field added to the state section below needs a partner here, or a rewind has nowhere to
    // keep it.
    class RewindableExplosiveBarrelState final : public RewindState {
    public:
        bool Exploded = false;
        bool RemoteTriggered = false;
        bool TimerDistanceTriggered = false;
        bool ExplosionDistanceTriggered = false;
        float ExplosionTimer = 0.0f;
        Sprite BarrelSprite;
        bool IsBarrelSpriteEnabled = false;
        std::vector<engine::Handle<engine::GameObject>> RegisteredExplosionReceivers;
        std::string ToString() const override;
    };

    // --- scene settings ---
    engine::Handle<engine::GameObject> RemoteTrigger;
    engine::Handle<engine::GameObject> RegistrationTrigger;
    engine::Handle<engine::GameObject> ExplosionTrigger;
    engine::Handle<engine::SpriteRenderer> BarrelRenderer;
    // Null until the scene reader runs, which falls back to the matching level art when a key is
    // absent.
    Sprite NormalSprite;
    Sprite PressurizedSprite;
    Sprite ExplodedSprite;
    engine::Handle<engine::ParticleSystem> ExplosionParticles;
    bool ShowBarrelAfterExplosion = false;
    bool ShowBarrelAnticiaptionGfx = true;
    // All bits are set, so no layer is masked out until a scene narrows it.
    std::uint32_t triggerLayers = 0xffffffffu;
    TriggeredBy TriggerType = TriggeredBy::Distance;
    float ExplosionForce = 500.0f;
    float ExplosionTimer = 0.5f;
    std::vector<engine::Handle<engine::GameObject>> receiversInLevel;

    // --- state ---
    std::vector<engine::Handle<engine::GameObject>> registeredExplosionReceivers;
    bool exploded = false;
    bool remoteTriggered = false;
    bool timerDistanceTriggered = false;
    bool explosionDistanceTriggered = false;

    void Explode();

    void OnCustomTriggerEnter2D(Trigger2D& trigger, engine::Collider2D& other) override;
    // The interface demands this callback, but staying in a zone does nothing here.
    void OnCustomTriggerStay2D(Trigger2D&, engine::Collider2D&) override {}
    void OnCustomTriggerExit2D(Trigger2D& trigger, engine::Collider2D& other) override;

    void Awake() override;
    void FixedUpdate() override;

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;

private:
    void registerReceiver(engine::GameObject& object);
    void showSprite(const Sprite& sprite);
    float zoneRadius(const engine::Handle<engine::GameObject>& zone) const;
};

}  // namespace Trelvex
