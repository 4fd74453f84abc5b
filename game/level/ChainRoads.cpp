/*
 * Switches hinged chains of road links between live, where physics moves them, and frozen, where
 * they stay put but can still be ridden on. ChainLinks makes each change link by link, and the two
 * road components decide when: entering the trigger area makes the links live, leaving it can
 * start the countdown in ChainDeactivation, and the Update in which that runs out freezes them. A
 * bridge passes true for lastIsAnchor and can also be cut by a trigger, while a road on two chains
 * passes false. Both save countdown and link flags in rewind records and restore them through
 * ChainLinks::apply.
 */
#include "game/level/ChainRoads.h"
#include "engine/time/Time.h"

#include <cmath>

#include "engine/physics/Joint2D.h"
#include "engine/platform/Log.h"
#include "game/level/TriggerInLevel.h"
#include "game/rewind/RewindText.h"

namespace Trelvex {

namespace {
// Null when the link has no hinge, so callers test the result before using it.
engine::HingeJoint2D* hingeOf(const engine::Rigidbody2D& body) {
    return body.getComponent<engine::HingeJoint2D>();
}
// A link may hold more than one hinge: the deck of a road on chains hangs from both chains.
void setHinges(const engine::Rigidbody2D& body, bool enabled) {
    for (auto* hinge : body.gameObject().getComponents<engine::HingeJoint2D>()) {
        hinge->setEnabled(enabled);
    }
}
}  // namespace

// Hinges and body type are set before simulation is switched on, so a link is already held by its
// neighbours when physics takes it over. Empty handles are skipped.
void ChainLinks::goLive(bool lastIsAnchor) const {
    for (size_t i = 0; i < bodies.size(); ++i) {
        auto* b = bodies[i].get();
        if (b == nullptr) {
            continue;
        }
        setHinges(*b, true);
        // With 5 bodies and lastIsAnchor set, links 0 and 4 keep their body type and 1 to 3 become
        // dynamic. Anchors still get their hinges and simulation switched like the rest.
        const bool anchor = i == 0 || (lastIsAnchor && i + 1 == bodies.size());
        if (!anchor) {
            b->setKinematic(false);
        }
        b->setSimulated(true);
    }
}

// Leaves simulation as it is: only hinges, body type and speeds change, so the links hold the
// shape they had at this moment.
void ChainLinks::freeze(bool lastIsAnchor) const {
    for (size_t i = 0; i < bodies.size(); ++i) {
        auto* b = bodies[i].get();
        if (b == nullptr) {
            continue;
        }
        setHinges(*b, false);
        const bool anchor = i == 0 || (lastIsAnchor && i + 1 == bodies.size());
        if (!anchor) {
            // Kinematic with no speed left: frozen in place, still a road to ride on.
            b->setKinematic(true);
            b->setVelocity({});
            b->setAngularVelocity(0.0f);
        }
    }
}

void ChainLinks::simulate(bool on) const {
    for (const auto& b : bodies) {
        if (b) {
            b->setSimulated(on);
        }
    }
}

ChainLinks::Flags ChainLinks::representative() const {
    Flags f;
    // A chain with no usable second link reports all three flags as false.
    if (bodies.size() < 2 || !bodies[1]) {
        return f;
    }
    const auto& b = *bodies[1];
    f.kinematic = b.isKinematic();
    f.simulated = b.simulated();
    const auto* hinge = hingeOf(b);
    f.jointsEnabled = hinge != nullptr && hinge->enabled();
    return f;
}

void ChainLinks::readJointFlags(std::vector<bool>& out) const {
    // Resets every entry first, so a reused vector carries nothing over from an earlier snapshot,
    // and links that are gone or have no hinge read as false.
    out.assign(bodies.size(), false);
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (const auto* b = bodies[i].get()) {
            const auto* hinge = hingeOf(*b);
            out[i] = hinge != nullptr && hinge->enabled();
        }
    }
}

void ChainLinks::apply(const Flags& f, const std::vector<bool>& joints, bool lastIsAnchor) const {
    // The per-link flags count only when there is exactly one for each link; an empty or
    // differently sized vector falls back to the chain's single flag, which also keeps joints[i]
    // in range.
    const bool perLink = joints.size() == bodies.size();
    for (size_t i = 0; i < bodies.size(); ++i) {
        auto* b = bodies[i].get();
        if (b == nullptr) {
            continue;
        }
        setHinges(*b, perLink ? joints[i] : f.jointsEnabled);
        const bool anchor = i == 0 || (lastIsAnchor && i + 1 == bodies.size());
        if (!anchor) {
            // Body type and simulation are stored once per chain, so every link gets the same
            // value here; only the hinges can differ from link to link.
            b->setKinematic(f.kinematic);
        }
        b->setSimulated(f.simulated);
    }
}

// Ignores an index past the end, an empty handle or a link without a hinge, so callers may pass a
// range longer than the chain.
void ChainLinks::setJointEnabled(size_t index, bool enabled) const {
    if (index < bodies.size() && bodies[index]) {
        if (auto* hinge = hingeOf(*bodies[index])) {
            hinge->setEnabled(enabled);
        }
    }
}

// Leaving the area again while the countdown runs starts it over from the full time. With
// AutoDeactivation off, nothing is started here.
void ChainDeactivation::start() {
    if (AutoDeactivation) {
        autoDeactivationTimerIsRunnig = true;
        autoDeactivationTimer = AutoDeactivationTime;
    }
}

bool ChainDeactivation::step(float dt) {
    if (!autoDeactivationTimerIsRunnig) {
        return false;
    }
    autoDeactivationTimer -= dt;
    // Runs out only below zero. From 6 seconds in steps of 0.5, the twelfth step reaches exactly 0
    // and returns false; the thirteenth reaches -0.5 and returns true. Clearing the flag then
    // makes later calls return false until the next start.
    if (autoDeactivationTimer >= 0.0f) {
        return false;
    }
    autoDeactivationTimerIsRunnig = false;
    return true;
}

// --- bridge ---

std::string RoadChainBridge::RewindableRoadChainBridgeRecord::ToString() const {
    std::string out = " * RewindableRoadChainBridgeRecord\n";
    out += std::string("    - AutoDeactivationTimerIsRunnig: ") +
           rewindBool(AutoDeactivationTimerIsRunnig) + "\n";
    out += "    - AutoDeactivationTimer: " + rewindNumberText(AutoDeactivationTimer) + "\n";
    out +=
        std::string("    - ChainBodiesAreKinematic: ") + rewindBool(ChainBodiesAreKinematic) + "\n";
    out +=
        std::string("    - ChainBodiesAreSimulated: ") + rewindBool(ChainBodiesAreSimulated) + "\n";
    out += std::string("    - ChainBodiesJointsEnabled: ") + rewindBool(ChainBodiesJointsEnabled) +
           "\n";
    return out;
}

void RoadChainBridge::Start() {
    // With AutoActiveAtStart set, the links keep whatever simulation state they already have.
    if (!deactivation.AutoActiveAtStart) {
        ChainBodies.simulate(false);
    }
}

void RoadChainBridge::Update() {
    if (deactivation.step(time().deltaTime())) {
        // True because the bridge's far end is an anchor too, and its body type must stay
        // untouched.
        ChainBodies.freeze(true);
    }
}

void RoadChainBridge::TriggerAreaEnter(TriggerAreaInLevel&) {
    ChainBodies.goLive(true);
}

void RoadChainBridge::TriggerAreaExit(TriggerAreaInLevel&) {
    deactivation.start();
}

void RoadChainBridge::TriggerExecuted(TriggerInLevel& trigger) {
    engine::Log::debug("Trigger on Pedant Bridge detected");
    if (trigger.Key != TriggerInLevel::TriggerKey::PedantBridgeBreak) {
        return;
    }
    // The vector carries a range of link indices as floats, rounded to whole numbers. The end is
    // excluded: (3, 5) cuts links 3 and 4.
    const long from = std::lrint(trigger.VectorValue.x);
    const long to = std::lrint(trigger.VectorValue.y);
    // A negative start is raised to 0 before the cast to size_t, which would otherwise turn it
    // into a huge index.
    for (long i = std::max(0L, from); i < to; ++i) {
        ChainBodies.setJointEnabled(static_cast<size_t>(i), false);
    }
}

std::type_index RoadChainBridge::GetStateType() const {
    return typeid(RewindableRoadChainBridgeRecord);
}

std::unique_ptr<RewindState> RoadChainBridge::RewindGetState(
    std::unique_ptr<RewindState> existing) {
    auto r = reuseRewindState<RewindableRoadChainBridgeRecord>(std::move(existing));
    r->AutoDeactivationTimerIsRunnig = deactivation.autoDeactivationTimerIsRunnig;
    r->AutoDeactivationTimer = deactivation.autoDeactivationTimer;
    const auto f = ChainBodies.representative();
    r->ChainBodiesAreKinematic = f.kinematic;
    r->ChainBodiesAreSimulated = f.simulated;
    r->ChainBodiesJointsEnabled = f.jointsEnabled;
    // Saved beside the representative flag because a cut bridge has some hinges off and others on.
    ChainBodies.readJointFlags(r->LinkJointsEnabled);
    return r;
}

void RoadChainBridge::RewindSetState(const RewindState& state) {
    // A record of another type is ignored and leaves the bridge as it was.
    const auto* r = dynamic_cast<const RewindableRoadChainBridgeRecord*>(&state);
    if (r == nullptr) {
        return;
    }
    // The running flag and the time left go back together, so a countdown caught halfway resumes
    // from there and one not yet started stays stopped.
    deactivation.autoDeactivationTimerIsRunnig = r->AutoDeactivationTimerIsRunnig;
    deactivation.autoDeactivationTimer = r->AutoDeactivationTimer;
    ChainBodies.apply(
        {r->ChainBodiesAreKinematic, r->ChainBodiesAreSimulated, r->ChainBodiesJointsEnabled},
        r->LinkJointsEnabled, true);
}

// --- road on chains ---

std::string RoadOnChain::RewindableRoadOnChainRecord::ToString() const {
    std::string out = " * RewindableRoadOnChainRecord\n";
    out += std::string("    - AutoDeactivationTimerIsRunnig: ") +
           rewindBool(AutoDeactivationTimerIsRunnig) + "\n";
    out += "    - AutoDeactivationTimer: " + rewindNumberText(AutoDeactivationTimer) + "\n";
    out += std::string("    - ChainBodiesAAreKinematic: ") + rewindBool(ChainBodiesAAreKinematic) +
           "\n";
    out += std::string("    - ChainBodiesAAreSimulated: ") + rewindBool(ChainBodiesAAreSimulated) +
           "\n";
    out += std::string("    - ChainBodiesAJointsEnabled: ") +
           rewindBool(ChainBodiesAJointsEnabled) + "\n";
    out += std::string("    - ChainBodiesBAreKinematic: ") + rewindBool(ChainBodiesBAreKinematic) +
           "\n";
    out += std::string("    - ChainBodiesBAreSimulated: ") + rewindBool(ChainBodiesBAreSimulated) +
           "\n";
    out += std::string("    - ChainBodiesBJointsEnabled: ") +
           rewindBool(ChainBodiesBJointsEnabled) + "\n";
    return out;
}

void RoadOnChain::Start() {
    if (!deactivation.AutoActiveAtStart) {
        ChainBodiesA.simulate(false);
        ChainBodiesB.simulate(false);
    }
}

void RoadOnChain::Update() {
    if (deactivation.step(time().deltaTime())) {
        // One countdown freezes both chains in the same frame. False means only link 0 of each is
        // an anchor, so the last link is frozen with the rest.
        ChainBodiesA.freeze(false);
        ChainBodiesB.freeze(false);
    }
}

void RoadOnChain::TriggerAreaEnter(TriggerAreaInLevel&) {
    engine::Log::debug("CHAIN LENGTH:" + std::to_string(ChainBodiesA.bodies.size()));
    ChainBodiesA.goLive(false);
    ChainBodiesB.goLive(false);
}

void RoadOnChain::TriggerAreaExit(TriggerAreaInLevel&) {
    deactivation.start();
}

std::type_index RoadOnChain::GetStateType() const {
    return typeid(RewindableRoadOnChainRecord);
}

std::unique_ptr<RewindState> RoadOnChain::RewindGetState(std::unique_ptr<RewindState> existing) {
    auto r = reuseRewindState<RewindableRoadOnChainRecord>(std::move(existing));
    r->AutoDeactivationTimerIsRunnig = deactivation.autoDeactivationTimerIsRunnig;
    r->AutoDeactivationTimer = deactivation.autoDeactivationTimer;
    // Each chain is read separately, so the record can hold different states for A and B.
    const auto a = ChainBodiesA.representative();
    r->ChainBodiesAAreKinematic = a.kinematic;
    r->ChainBodiesAAreSimulated = a.simulated;
    r->ChainBodiesAJointsEnabled = a.jointsEnabled;
    const auto b = ChainBodiesB.representative();
    r->ChainBodiesBAreKinematic = b.kinematic;
    r->ChainBodiesBAreSimulated = b.simulated;
    r->ChainBodiesBJointsEnabled = b.jointsEnabled;
    ChainBodiesA.readJointFlags(r->LinkJointsEnabledA);
    ChainBodiesB.readJointFlags(r->LinkJointsEnabledB);
    return r;
}

void RoadOnChain::RewindSetState(const RewindState& state) {
    const auto* r = dynamic_cast<const RewindableRoadOnChainRecord*>(&state);
    if (r == nullptr) {
        return;
    }
    deactivation.autoDeactivationTimerIsRunnig = r->AutoDeactivationTimerIsRunnig;
    deactivation.autoDeactivationTimer = r->AutoDeactivationTimer;
    // The last argument must match the one given to goLive and freeze, or the last link's body
    // type would not be restored.
    ChainBodiesA.apply(
        {r->ChainBodiesAAreKinematic, r->ChainBodiesAAreSimulated, r->ChainBodiesAJointsEnabled},
        r->LinkJointsEnabledA, false);
    ChainBodiesB.apply(
        {r->ChainBodiesBAreKinematic, r->ChainBodiesBAreSimulated, r->ChainBodiesBJointsEnabled},
        r->LinkJointsEnabledB, false);
}

}  // namespace Trelvex
