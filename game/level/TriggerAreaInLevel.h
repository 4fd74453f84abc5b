/*
 * Declares an area that listens to a Trigger2D and passes entries and exits on to its receivers.
 * The state fields are the ones the record mirrors: the current visitor, the two pending flags and
 * the two handles against repeated messages. Derived classes can change what an entry or exit does
 * through onEnter and onExit, while the flag handling stays in Update.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "game/level/TriggerReceivers.h"
#include "game/rewind/IRewindable.h"

namespace Trelvex {

// An area that tells its receivers once when something enters and once when it leaves.
class TriggerAreaInLevel : public engine::Component, public ITrigger2DReceiver, public IRewindable {
public:
    enum class TriggerKey : int { Trigger = 0, SlowMotion = 1 };

    class RewindableTriggerAreaInLevelRecord final : public RewindState {
    public:
        engine::Handle<ITriggerAreaInLevelReceiver> DynamicReceiver;
        bool DynamicReceiverEntered = false;
        bool DynamicReceiverLeft = false;
        engine::Handle<ITriggerAreaInLevelReceiver> LastDynamicReceiverForEnter;
        engine::Handle<ITriggerAreaInLevelReceiver> LastDynamicReceiverForExit;
        bool Trigger2DIsActive = false;
        std::string ToString() const override;
    };

    // --- scene settings ---
    engine::Handle<engine::GameObject> Trigger2DObject;
    // Receivers are handed the area itself, so they can read Key and FloatValue from it.
    TriggerKey Key = TriggerKey::Trigger;
    float FloatValue = 0.0f;
    std::vector<engine::Handle<engine::GameObject>> receiversInLevel;
    // All bits are set, so every layer is accepted until the scene narrows the mask.
    std::uint32_t triggerLayers = 0xffffffffu;

    // --- state ---
    engine::Handle<ITriggerAreaInLevelReceiver> dynamicReceiver;
    // Raised by the collider callbacks and lowered by Update.
    bool dynamicReceiverEntered = false;
    bool dynamicReceiverLeft = false;
    engine::Handle<ITriggerAreaInLevelReceiver> lastDynamicReceiverForEnter;
    engine::Handle<ITriggerAreaInLevelReceiver> lastDynamicReceiverForExit;

    void OnCustomTriggerEnter2D(Trigger2D& trigger, engine::Collider2D& other) override;
    // Nothing to do while a visitor stays: only the entry and the exit matter.
    void OnCustomTriggerStay2D(Trigger2D&, engine::Collider2D&) override {}
    void OnCustomTriggerExit2D(Trigger2D& trigger, engine::Collider2D& other) override;

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;

    void Awake() override;
    void Update() override;

protected:
    // An override that does not call the base version leaves both the visitor and the listed
    // receivers untold.
    virtual void onEnter();
    virtual void onExit();
};

}  // namespace Trelvex
