/*
 * Runs the rider as a set of jointed bodies that is either held to the bike or tumbling free.
 * Awake looks up limbs and joints, records the rest pose, masses and drag that later calls return
 * to, and leaves physics off until EnablePhysics. ConnectToBike and DisconnectFromBike then switch
 * the five holding joints, and with them the collisions and masses that belong to riding or
 * crashing. FixedUpdate reports a crash once and stays silent until the flag is cleared by Reset
 * or a rewind. Missing limbs and joints stay null, and the methods step over them.
 */
#include "game/bike/Character.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/bike/Bike.h"
#include "game/bike/HatDressing.h"

namespace Trelvex {

namespace {
// The colliders that make a limb solid (the crash sensor on the head is not one of them).
void setSolid(engine::GameObject* limb, bool on) {
    // Awake leaves a null entry for a limb it did not find.
    if (limb == nullptr) {
        return;
    }
    // Walked in place rather than gathered: this runs on every rewind scrub frame.
    for (const auto& component : limb->components()) {
        auto* collider = dynamic_cast<engine::Collider2D*>(component.get());
        if (collider != nullptr && !collider->isTrigger()) {
            collider->setEnabled(on);
        }
    }
}
void setJoints(const std::array<engine::Joint2D*, 5>& joints, bool on) {
    for (engine::Joint2D* joint : joints) {
        if (joint != nullptr) {
            joint->setEnabled(on);
        }
    }
}
}  // namespace

// The records must be taken before anything moves the limbs or crashes the rider, because
// enableCollision overwrites masses and torso drag.
void Character::Awake() {
    for (int i = 0; i < kLimbs; ++i) {
        limbs[i] = gameObject().findInChildren(kLimbNames[i], true);
        bodies[i] = limbs[i] != nullptr ? limbs[i]->getComponent<engine::Rigidbody2D>() : nullptr;
    }
    // Picks the n-th hinge on a limb. The order of hinges on the lower arm and lower leg matters:
    // the first joins the limb to its neighbour, the second holds it to the bike.
    auto hinge = [this](Limb limb, std::size_t n) -> engine::HingeJoint2D* {
        return limbs[limb] != nullptr ? limbs[limb]->getComponent<engine::HingeJoint2D>(n)
                                      : nullptr;
    };
    HeadJoint = hinge(HeadLimb, 0);
    UpperArmJoint = hinge(UpperArmLimb, 0);
    LowerArmJoint = hinge(LowerArmLimb, 0);
    ArmConnectionJoint = hinge(LowerArmLimb, 1);
    UpperLegJoint = hinge(UpperLegLimb, 0);
    LowerLegJoint = hinge(LowerLegLimb, 0);
    LegConnectionJoint = hinge(LowerLegLimb, 1);
    if (engine::GameObject* torso = limbs[TorsoLimb]) {
        // These two also go by order on the torso, hip first and then chest.
        TorsoConnectionJointHip = torso->getComponent<engine::DistanceJoint2D>(0);
        TorsoConnectionJointChest = torso->getComponent<engine::DistanceJoint2D>(1);
        SpringConnectionJointChest = torso->getComponent<engine::SpringJoint2D>();
    }
    if (engine::GameObject* head = limbs[HeadLimb]) {
        gameOverTrigger = head->getComponent<GameOverTrigger>();
        if (engine::GameObject* picture = head->findChild("HeadSprite")) {
            HeadRenderer = picture->getComponent<engine::SpriteRenderer>();
        }
        DecoHatCtn = head->findChild("DecoHatCtn");
        if (DecoHatCtn != nullptr) {
            // seatHat overwrites this position later, so the original has to be saved here.
            HatMountAtRest = DecoHatCtn->transform().localPosition();
        }
    }

    for (int i = 0; i < kLimbs; ++i) {
        if (limbs[i] != nullptr) {
            memory[i] = TransformMemory(*limbs[i]);
            memoryRB[i] = RigidbodyMemory(*limbs[i]);
        }
        // A limb without a body keeps the -1 marker, which disableCollision takes as nothing to
        // restore.
        if (bodies[i] != nullptr) {
            bodyMass[i] = bodies[i]->mass();
        }
    }
    // With the head at 10 degrees and the torso at -5, the rest offset is 15.
    headToTorsoAtRest_ =
        memory[HeadLimb].localRotation.eulerZ() - memory[TorsoLimb].localRotation.eulerZ();
    if (bodies[TorsoLimb] != nullptr) {
        TorsoLinearDrag = bodies[TorsoLimb]->drag();
        TorsoAngularDrag = bodies[TorsoLimb]->angularDrag();
    }
    DisablePhysics();
}

std::array<engine::Joint2D*, 5> Character::connectionJoints() const {
    return {ArmConnectionJoint, LegConnectionJoint, TorsoConnectionJointHip,
            TorsoConnectionJointChest, SpringConnectionJointChest};
}

// These keep the limbs attached to each other. DisconnectFromBike leaves them on, so a thrown
// rider stays in one piece.
std::array<engine::Joint2D*, 5> Character::limbJoints() const {
    return {HeadJoint, UpperArmJoint, LowerArmJoint, UpperLegJoint, LowerLegJoint};
}

void Character::setSpringAnchor(engine::Vec2 anchor) {
    // Moving the anchor remakes the joint, so only a change of tilt does it.
    if (SpringConnectionJointChest != nullptr &&
        !(SpringConnectionJointChest->connectedAnchor() == anchor)) {
        SpringConnectionJointChest->setConnectedAnchor(anchor);
    }
}

// Leaning works by moving the chest spring's anchor, which pulls the torso over. From the upright
// x of 0.66, left shifts it by 3.66 and right by 2.84.
void Character::TiltLeft() {
    setSpringAnchor({-3.0f, 9.0f});
    currentTilt = Tilt::Left;
}

void Character::TiltRight() {
    setSpringAnchor({3.5f, 9.0f});
    currentTilt = Tilt::Right;
}

void Character::StopTilt() {
    setSpringAnchor({0.66f, 8.5f});
    currentTilt = Tilt::None;
}

// With a null bike, or one without a body, the joints keep the body they were last given and are
// just switched on again.
void Character::ConnectToBike(Bike* bike) {
    if (bike != nullptr && bike->BikeBody != nullptr) {
        for (engine::Joint2D* joint : connectionJoints()) {
            if (joint != nullptr) {
                // The body is set before the joints are enabled, so they do not start pulling
                // towards an earlier one.
                joint->setConnectedBody(bike->BikeBody);
            }
        }
    }
    setJoints(connectionJoints(), true);
    disableCollision();
    isConnectedToBike = true;
}

// Passing false frees the joints but leaves masses, drag and solidity as they are; passing true
// also turns the rider into a colliding ragdoll.
void Character::DisconnectFromBike(bool enableCollisions) {
    setJoints(connectionJoints(), false);
    if (enableCollisions) {
        enableCollision();
    }
    isConnectedToBike = false;
}

void Character::enableCollision() {
    // Listed in Limb order: the torso's 50 is ten times an arm or leg part, so it leads the
    // tumble.
    static constexpr std::array<float, kLimbs> kCrashMasses = {4, 50, 5, 5, 5, 5};
    for (int i = 0; i < kLimbs; ++i) {
        if (bodies[i] != nullptr) {
            bodies[i]->setMass(kCrashMasses[i]);
        }
        // The upper arm stays soft so the ragdoll does not snag on itself.
        if (i != UpperArmLimb) {
            setSolid(limbs[i], true);
        }
    }
    if (bodies[TorsoLimb] != nullptr) {
        bodies[TorsoLimb]->setDrag(0.1f);
        bodies[TorsoLimb]->setAngularDrag(0.3f);
    }
}

// Undoes enableCollision from the values saved in Awake. The mass and drag checks skip the -1
// markers, so a value that was not recorded is not written to a body.
void Character::disableCollision() {
    for (int i = 0; i < kLimbs; ++i) {
        if (bodies[i] != nullptr && bodyMass[i] > 0.0f) {
            bodies[i]->setMass(bodyMass[i]);
        }
        setSolid(limbs[i], false);
    }
    if (bodies[TorsoLimb] != nullptr && TorsoLinearDrag >= 0.0f) {
        bodies[TorsoLimb]->setDrag(TorsoLinearDrag);
        bodies[TorsoLimb]->setAngularDrag(TorsoAngularDrag);
    }
}

// Starts simulating the bodies and attaches the rider; it does not move the limbs back to their
// rest pose, which is left to Reset.
void Character::EnablePhysics(Bike* bike) {
    setJoints(limbJoints(), true);
    for (engine::Rigidbody2D* body : bodies) {
        if (body != nullptr) {
            body->setSimulated(true);
        }
    }
    ConnectToBike(bike);
}

void Character::DisablePhysics() {
    for (engine::Rigidbody2D* body : bodies) {
        if (body != nullptr) {
            body->setSimulated(false);
        }
    }
    setJoints(limbJoints(), false);
    // With false, parking the rider does not give it crash masses or solid limbs.
    DisconnectFromBike(false);
}

// Two passes, so all limbs stand in their recorded pose before the first body state is put back.
void Character::recallMemory() {
    for (int i = 0; i < kLimbs; ++i) {
        if (limbs[i] != nullptr) {
            memory[i].ApplyTo(*limbs[i]);
        }
    }
    for (int i = 0; i < kLimbs; ++i) {
        if (limbs[i] != nullptr) {
            memoryRB[i].ApplyTo(*limbs[i]);
        }
    }
}

// Puts the rider back in its rest pose at a new place and reattaches it. The pose comes before
// ConnectToBike, so the joints take hold of limbs that are already in position.
void Character::Reset(engine::Vec3 position, Bike* bike) {
    transform().setLocalPosition(position);
    recallMemory();
    GameOverTriggered = false;
    if (gameOverTrigger != nullptr) {
        // Clearing GameOverTriggered alone would let a stale touch be reported as a new crash in
        // the next FixedUpdate.
        gameOverTrigger->IsTouching = false;
        gameOverTrigger->SetOther(nullptr);
    }
    ConnectToBike(bike);
}

void Character::SetCharNrAndDecos(int charNr, const std::vector<PlayerDecoration>& decorations) {
    // Bike numbers start at 1, so 8 reads index 7. With eight sprites, 0 or 9 leaves the current
    // picture; testing for at least 1 first keeps a negative number from wrapping in the cast.
    if (HeadRenderer != nullptr && charNr >= 1 &&
        static_cast<size_t>(charNr) <= HeadSprites.size()) {
        HeadRenderer->sprite = HeadSprites[static_cast<size_t>(charNr - 1)];
    }
    if (charNr >= 1 && static_cast<size_t>(charNr) <= SuitSprites.size()) {
        const auto& suit = SuitSprites[static_cast<size_t>(charNr - 1)];
        for (int i = 0; i < kLimbs; ++i) {
            auto* picture =
                limbs[static_cast<size_t>(i)] != nullptr
                    ? limbs[static_cast<size_t>(i)]->getComponent<engine::SpriteRenderer>()
                    : nullptr;
            // The suit's head slot is empty, so the helmet chosen above is not overwritten.
            if (picture != nullptr && suit[static_cast<size_t>(i)]) {
                picture->sprite = suit[static_cast<size_t>(i)];
            }
        }
    }
    if (DecoHatCtn != nullptr) {
        dressHats(*DecoHatCtn, decorations, decorationInfos.get(), HAT_SORTING_ORDER);
    }
    // A hat goes on the bare head: it would float over a helmet.
    if (!decorations.empty() && HeadRenderer != nullptr && HeadSpriteNoHelmet) {
        // Must come after the helmet was set, since it replaces it. If no bare head picture
        // exists, the helmet stays.
        HeadRenderer->sprite = HeadSpriteNoHelmet;
    }
}

engine::Vec2 Character::VelocityVector() const {
    return bodies[TorsoLimb] != nullptr ? bodies[TorsoLimb]->velocity() : engine::Vec2{};
}

bool Character::IsActiveInScene() const {
    return gameObject().activeInHierarchy();
}

// Casts a ray straight down from the torso. A result of 0 can mean touching, but also an inactive
// rider, no torso, no physics or no ground within 200 units.
float Character::DistanceToGround() const {
    if (!IsActiveInScene() || limbs[TorsoLimb] == nullptr) {
        return 0.0f;
    }
    const auto* physics = engine::PhysicsSystem::of(world());
    if (physics == nullptr) {
        return 0.0f;
    }
    const uint32_t mask = world().layers().mask({"Ground", "GroundColliding"});
    const auto hit = physics->raycast(limbs[TorsoLimb]->transform().position().xy(), {0.0f, -1.0f},
                                      200.0f, mask);
    return hit ? hit->distance : 0.0f;
}

void Character::LateUpdate() {
    seatHat();
}

// The head hangs loose on its neck and nods far forward under the rider's lean; a hat turned
// with it would sit askew. The hat keeps the head's rest bearing on the torso instead, so it
// leans only as the body does, and slides round the head's circle to stay on top.
void Character::seatHat() {
    const engine::GameObject* head = limbs[HeadLimb];
    const engine::GameObject* torso = limbs[TorsoLimb];
    if (DecoHatCtn == nullptr || head == nullptr || torso == nullptr) {
        return;
    }
    // The hat mount is a child of the head, so this turn is added to the head's own. With the
    // torso at 10, a rest offset of 5 and the head at 40, the turn is -25 and the hat ends up at
    // 15, which is torso plus offset.
    const float turn =
        torso->transform().eulerZ() + headToTorsoAtRest_ - head->transform().eulerZ();
    const engine::Quat q = engine::Quat::fromEulerZ(turn);
    DecoHatCtn->transform().setLocalRotation(q);
    // Rotates the saved rest position, not the current one, so the turns do not add up from frame
    // to frame.
    DecoHatCtn->transform().setLocalPosition(q * HatMountAtRest);
}

void Character::FixedUpdate() {
    if (gameOverTrigger != nullptr && gameOverTrigger->IsTouching && !GameOverTriggered) {
        // Set before the callback runs: if the callback calls Reset, the cleared flag is not
        // overwritten afterwards.
        GameOverTriggered = true;
        if (onGameOverDetected) {
            onGameOverDetected(gameOverTrigger->Other());
        }
    }
}

}  // namespace Trelvex

namespace Trelvex {

std::string Character::RewindableCharacterState::ToString() const {
    auto yes = [](bool b) { return b ? "True" : "False"; };
    // Indexed by the value of Tilt, so the names must keep the enum's order.
    static const char* tilts[] = {"None", "Left", "Right"};
    return std::string(" * RewindableCharacterState\n") +
           "    - ConnectedToBike: " + yes(ConnectedToBike) +
           "\n    - Tilt: " + tilts[static_cast<int>(tilt)] +
           "\n    - GameOverTriggered: " + yes(GameOverTriggered) +
           "\n    - GameOverTriggerIsTouching: " + yes(GameOverTriggerIsTouching) + "\n";
}

std::type_index Character::GetStateType() const {
    return typeid(RewindableCharacterState);
}

// Records the connection and tilt as plain values; the joints and the spring anchor are rebuilt
// from them in RewindSetState.
std::unique_ptr<RewindState> Character::RewindGetState(std::unique_ptr<RewindState> existing) {
    auto s = reuseRewindState<RewindableCharacterState>(std::move(existing));
    s->ConnectedToBike = isConnectedToBike;
    s->tilt = currentTilt;
    s->GameOverTriggered = GameOverTriggered;
    s->GameOverTriggerIsTouching = gameOverTrigger != nullptr && gameOverTrigger->IsTouching;
    return s;
}

// Replays the state through the normal connect and tilt methods, so joints, collisions and the
// spring anchor change along with the flags. A state of another type is ignored.
void Character::RewindSetState(const RewindState& state) {
    const auto* s = dynamic_cast<const RewindableCharacterState*>(&state);
    if (s == nullptr) {
        return;
    }
    if (s->ConnectedToBike) {
        ConnectToBike(nullptr);  // the joints keep their connected body
    } else {
        DisconnectFromBike(false);
    }
    switch (s->tilt) {
        case Tilt::Right:
            TiltRight();
            break;
        case Tilt::Left:
            TiltLeft();
            break;
        default:
            StopTilt();
            break;
    }
    // Both crash flags go back together. A recorded touch that was already reported returns with
    // its latch set, so FixedUpdate does not report it again.
    GameOverTriggered = s->GameOverTriggered;
    if (gameOverTrigger != nullptr) {
        gameOverTrigger->IsTouching = s->GameOverTriggerIsTouching;
    }
}

}  // namespace Trelvex
