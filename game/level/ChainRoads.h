#pragma once
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "game/level/TriggerReceivers.h"
#include "game/rewind/IRewindable.h"

namespace Trelvex {

// One chain of links on hinge joints, switched between frozen and live as a whole. The first
// link (and, for a bridge, the last) is an anchor: its body type is never changed.
struct ChainLinks {
    std::vector<engine::Handle<engine::Rigidbody2D>> bodies;

    void goLive(bool lastIsAnchor) const;
    void freeze(bool lastIsAnchor) const;
    void simulate(bool on) const;
    // Read from the second link, the first one that is not an anchor.
    struct Flags {
        bool kinematic = false;
        bool simulated = false;
        bool jointsEnabled = false;
    };
    Flags representative() const;
    // Each link's own hinge flag: a bridge cut at a few links is whole everywhere else, and
    // one flag for the whole chain would mend the cut or cut it all on a rewind. Filled in
    // place: a pooled record keeps its storage.
    void readJointFlags(std::vector<bool>& out) const;
    // `joints` holds a flag per link as `readJointFlags` read them; without one (an older record)
    // every link takes the representative flag.
    void apply(const Flags& flags, const std::vector<bool>& joints, bool lastIsAnchor) const;
    void setJointEnabled(size_t index, bool enabled) const;
};

// The countdown that freezes a chain road some seconds after the bike left it.
struct ChainDeactivation {
    bool AutoDeactivation = true;
    float AutoDeactivationTime = 6.0f;
    bool AutoActiveAtStart = false;
    bool autoDeactivationTimerIsRunnig = false;
    float autoDeactivationTimer = 0.0f;

    void start();
    // True in the frame it runs out.
    bool step(float dt);
};

// A suspension bridge: a chain anchored at both ends; a break trigger cuts it at a range of
// links.
class RoadChainBridge final : public engine::Component,
                              public ITriggerAreaInLevelReceiver,
                              public ITriggerInLevelReceiver,
                              public IRewindable {
public:
    class RewindableRoadChainBridgeRecord final : public RewindState {
    public:
        bool AutoDeactivationTimerIsRunnig = false;
        float AutoDeactivationTimer = 0.0f;
        bool ChainBodiesAreKinematic = false;
        bool ChainBodiesAreSimulated = false;
        bool ChainBodiesJointsEnabled = false;
        std::vector<bool> LinkJointsEnabled;
        std::string ToString() const override;
    };

    ChainLinks ChainBodies;
    ChainDeactivation deactivation;

    void Start() override;
    void Update() override;
    void TriggerAreaEnter(TriggerAreaInLevel& area) override;
    void TriggerAreaExit(TriggerAreaInLevel& area) override;
    void TriggerExecuted(TriggerInLevel& trigger) override;

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;
};

// A road hanging on two chains, each hanging from its first link.
class RoadOnChain final : public engine::Component,
                          public ITriggerAreaInLevelReceiver,
                          public IRewindable {
public:
    class RewindableRoadOnChainRecord final : public RewindState {
    public:
        bool AutoDeactivationTimerIsRunnig = false;
        float AutoDeactivationTimer = 0.0f;
        bool ChainBodiesAAreKinematic = false;
        bool ChainBodiesAAreSimulated = false;
        bool ChainBodiesAJointsEnabled = false;
        bool ChainBodiesBAreKinematic = false;
        bool ChainBodiesBAreSimulated = false;
        bool ChainBodiesBJointsEnabled = false;
        std::vector<bool> LinkJointsEnabledA;
        std::vector<bool> LinkJointsEnabledB;
        std::string ToString() const override;
    };

    ChainLinks ChainBodiesA;
    ChainLinks ChainBodiesB;
    ChainDeactivation deactivation;

    void Start() override;
    void Update() override;
    void TriggerAreaEnter(TriggerAreaInLevel& area) override;
    void TriggerAreaExit(TriggerAreaInLevel& area) override;

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;
};

}  // namespace Trelvex
