/*
 * Captures a rigid body's motion values and its simulated and kinematic switches into a state
 * record, and writes such a record back. Init binds the body that getState and setState work on.
 * Without a body, getState still returns a record but fills in nothing, and setState does nothing.
 * Inertia and rotation are captured whatever the Record flags say; those flags matter only on
 * restoring.
 */
#include "game/rewind/RewinderForRigidBody2D.h"

#include "game/rewind/RewindText.h"

namespace Trelvex {

std::string RewinderForRigidBody2D::RewinderRigidBody2DState::ToString() const {
    return " * RewinderRigidBody2DRecord\n    - Velocity: (" + rewindNumberText(Velocity.x) + "/" +
           rewindNumberText(Velocity.y) + ")\n    - Inertia: " + rewindNumberText(Inertia) +
           "\n    - Rotation: " + rewindNumberText(Rotation) +
           "\n    - AngularVelocity: " + rewindNumberText(AngularVelocity) +
           "\n    - Simulated: " + rewindLowerBool(Simulated) +
           "\n    - IsKinematic: " + rewindLowerBool(IsKinematic) + "\n";
}

// A state of another kind gives a null pointer here and so compares unequal. That test has to stay
// first, because the comparisons after it dereference the pointer.
bool RewinderForRigidBody2D::RewinderRigidBody2DState::Equals(const RewindState& other) const {
    const auto* o = asStateKind<RewinderRigidBody2DState>(other);
    return o != nullptr && sameBits(Velocity.x, o->Velocity.x) &&
           sameBits(Velocity.y, o->Velocity.y) && sameBits(Inertia, o->Inertia) &&
           sameBits(Rotation, o->Rotation) && sameBits(AngularVelocity, o->AngularVelocity) &&
           Simulated == o->Simulated && IsKinematic == o->IsKinematic;
}

void RewinderForRigidBody2D::Init(RewindRecordPools& pools) {
    // Runs ahead of the base Init and only while initialized is false, so a later call keeps the
    // body already bound.
    if (!initialized) {
        affectedRigidbody_.reset(getComponent<engine::Rigidbody2D>());
    }
    Rewinder::Init(pools);
}

std::unique_ptr<RewindState> RewinderForRigidBody2D::getState(
    std::unique_ptr<RewindState> existingState) {
    auto state = reuseRewindState<RewinderRigidBody2DState>(std::move(existingState));
    if (engine::Rigidbody2D* body = affectedRigidbody_.get()) {
        state->Velocity = body->velocity();
        state->Inertia = body->inertia();
        state->Rotation = body->rotation();
        state->AngularVelocity = body->angularVelocity();
        state->Simulated = body->simulated();
        state->IsKinematic = body->isKinematic();
    }
    return state;
}

void RewinderForRigidBody2D::setState(const RewindState* state) {
    const auto* s = dynamic_cast<const RewinderRigidBody2DState*>(state);
    engine::Rigidbody2D* body = affectedRigidbody_.get();
    // Covers a null state, a state of another kind and a missing body alike: the body is left as
    // it is.
    if (s == nullptr || body == nullptr) {
        return;
    }
    // Values go in while the body is out of the simulation when it is to end up out of it;
    // one that is to run again only runs once everything is in place.
    if (!s->Simulated) {
        body->setSimulated(false);
    }
    body->setVelocity(s->Velocity);
    if (RecordInertia) {
        body->setInertia(s->Inertia);
    }
    if (RecordRotation) {
        body->setRotation(s->Rotation);
    }
    body->setAngularVelocity(s->AngularVelocity);
    body->setKinematic(s->IsKinematic);
    if (s->Simulated) {
        body->setSimulated(true);
    }
}

}  // namespace Trelvex
