/*
 * Declares a level trigger with three roles: it hears the enter reports of a Trigger2D forwarder,
 * can run on a timer, and hands its state to a rewinder as a record. The scene settings choose
 * what sets it off and what it acts on. The fields under state hold the progress of the run, and
 * the record has a matching field for each, so a rewind can put back the fired flag too.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/level/TriggerReceivers.h"
#include "game/rewind/IRewindable.h"

namespace Trelvex {

// A trigger that fires once when something with a receiver enters it (or after a timer) and
// tells the entering object's receiver and the receivers listed in the level.
class TriggerInLevel : public engine::Component, public ITrigger2DReceiver, public IRewindable {
public:
    enum class TriggerKey : int {
        Trigger = 0,
        Boost = 1,
        Checkpoint = 2,
        CameraOffset = 3,
        PedantBridgeBreak = 4,
        CameraZoomOffset = 5
    };
    enum class TriggeredBy : int {
        Distance = 0,
        Timer = 1,
        DistanceOrTimer = 2,
        DistanceAndTimer = 3
    };

    // Being final, it cannot be derived from, so a subclass with more state needs a record kind of
    // its own. Equals is not overridden and so answers false, which makes a Rewinder keep each one
    // it reads instead of sharing it with the save before.
    class RewindableTriggerInLevelRecord final : public RewindState {
    public:
        float TriggerTimer = 0.0f;
        bool Triggered = false;
        engine::Handle<ITriggerInLevelReceiver> DynamicReceiver;
        engine::Handle<engine::GameObject> DynamicReceiverObject;
        bool SomethingEntered = false;
        bool Trigger2DIsActive = false;
        std::vector<bool> ActivateOnEnter;
        std::vector<bool> DeactiveOnEnter;
        std::vector<bool> DeactiveAnchoredJointsOnEnter;
        std::string ToString() const override;
    };

    // --- scene settings ---
    engine::Handle<engine::GameObject> Trigger2DObject;  // the forwarder's object
    TriggerKey Key = TriggerKey::Trigger;
    float FloatValue = 0.0f;
    engine::Vec2 VectorValue;
    std::vector<engine::Handle<engine::GameObject>> receiversInLevel;
    std::vector<engine::Handle<engine::GameObject>> ActivateOnEnter;
    std::vector<engine::Handle<engine::GameObject>> DeactiveOnEnter;
    std::vector<engine::Handle<engine::GameObject>> DeactiveAnchoredJointsOnEnter;
    bool TriggerEvenIfGameOver = true;
    // One bit per layer, all set by default; read by layerInMask, a mask of 0x5 lets through
    // layers 0 and 2.
    std::uint32_t triggerLayers = 0xffffffffu;
    TriggeredBy TriggerType = TriggeredBy::Distance;
    float TriggerTimer = 0.5f;

    // --- state ---
    bool triggered = false;
    engine::Handle<ITriggerInLevelReceiver> dynamicReceiver;
    engine::Handle<engine::GameObject> dynamicReceiverObject;
    bool somethingEntered = false;

    // Fires it now (once).
    void Trigger();

    void OnCustomTriggerEnter2D(Trigger2D& trigger, engine::Collider2D& other) override;
    // Staying and leaving have no effect, but the interface's methods are pure, so the class would
    // be abstract without these two.
    void OnCustomTriggerStay2D(Trigger2D&, engine::Collider2D&) override {}
    void OnCustomTriggerExit2D(Trigger2D&, engine::Collider2D&) override {}

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;

    void Awake() override;
    void Update() override;

protected:
    // What firing does; items extend it.
    virtual void onTriggerExecuted();
    void fillRecord(RewindableTriggerInLevelRecord& record) const;
    void applyRecord(const RewindableTriggerInLevelRecord& record);
};

}  // namespace Trelvex
