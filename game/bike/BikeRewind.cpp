// The bike's part of a rewind: its own fields and its tyre sensors (the bodies have rewinders).
#include <cmath>
#include <sstream>

#include "game/bike/Bike.h"

namespace Trelvex {

namespace {
const char* yesNo(bool b) {
    return b ? "True" : "False";
}
}  // namespace

// Prints one line per recorded field, with "null" for an absent rotation or collider.
std::string Bike::RewindableBikeState::ToString() const {
    std::ostringstream o;
    o << " * RewindableBikeState\n"
      << "    - BoosterFuel: " << BoosterFuel << "\n"
      << "    - IsFrontWheelPopped: " << yesNo(IsFrontWheelPopped) << "\n"
      << "    - IsBackWheelPopped: " << yesNo(IsBackWheelPopped) << "\n"
      << "    - BackWheelJointUseMotor: " << yesNo(BackWheelJointUseMotor) << "\n"
      << "    - NextMotorSpeedIncrement: " << NextMotorSpeedIncrement << "\n"
      << "    - BackWheelJointMotorSpeed: " << BackWheelJointMotorSpeed << "\n"
      << "    - NextTorque: " << NextTorque << "\n"
      << "    - StuntWheelieTime: " << StuntWheelieTime << "\n"
      << "    - StuntBikeRotationInAir: " << StuntBikeRotationInAir << "\n"
      << "    - StuntLastBikeRotationInAir: ";
    // An absent rotation is kept apart from a rotation of 0, which prints as "0".
    if (StuntLastBikeRotationInAir) {
        o << *StuntLastBikeRotationInAir;
    } else {
        o << "null";
    }
    o << "\n"
      << "    - StuntBikeFlipCount: " << StuntBikeFlipCount << "\n"
      << "    - LastGroundTouchTime: " << LastGroundTouchTime << "\n"
      << "    - LastGroundTouchDirection: (" << LastGroundTouchDirection.x << ", "
      << LastGroundTouchDirection.y << ", " << LastGroundTouchDirection.z << ")\n"
      << "    - SpeedupChargeTimer: " << SpeedupChargeTimer << "\n"
      << "    - IsSpeedingUp: " << yesNo(IsSpeedingUp) << "\n"
      << "    - IsBraking: " << yesNo(IsBraking) << "\n"
      << "    - HandleTriggers: " << yesNo(HandleTriggers) << "\n"
      << "    - FrontWheelInnerGroundTouchTriggerIsTouching: "
      << yesNo(FrontWheelInnerGroundTouchTriggerIsTouching) << "\n"
      << "    - FrontWheelInnerGroundTouchTriggerOther: "
      << (FrontWheelInnerGroundTouchTriggerOther ? FrontWheelInnerGroundTouchTriggerOther->name()
                                                 : std::string("null"))
      << "\n"
      << "    - BackWheelInnerGroundTouchTriggerIsTouching: "
      << yesNo(BackWheelInnerGroundTouchTriggerIsTouching) << "\n"
      << "    - BackWheelInnerGroundTouchTriggerOther: "
      << (BackWheelInnerGroundTouchTriggerOther ? BackWheelInnerGroundTouchTriggerOther->name()
                                                : std::string("null"))
      << "\n";
    return o.str();
}

std::type_index Bike::GetStateType() const {
    return typeid(RewindableBikeState);
}

// Copies the live fields into a state, handing `existing` over for reuse. A field added to the
// state needs a line here and another in RewindSetState, or a rewind will not bring it back.
std::unique_ptr<RewindState> Bike::RewindGetState(std::unique_ptr<RewindState> existing) {
    auto s = reuseRewindState<RewindableBikeState>(std::move(existing));
    s->BoosterFuel = boosterFuel;
    s->IsFrontWheelPopped = isFrontWheelPopped;
    s->IsBackWheelPopped = isBackWheelPopped;
    // A bike without a rear wheel joint records the motor as off with speed 0, so neither read
    // touches a null joint.
    s->BackWheelJointUseMotor = BackWheelJoint != nullptr && BackWheelJoint->useMotor();
    s->NextMotorSpeedIncrement = nextMotorSpeedIncrement;
    s->BackWheelJointMotorSpeed = BackWheelJoint != nullptr ? BackWheelJoint->motorSpeed() : 0.0f;
    s->NextTorque = NextTorque;
    s->StuntWheelieTime = stuntWheelieTime;
    s->StuntBikeRotationInAir = stuntBikeRotationInAir;
    // The live code keeps a flag beside the float. Here they merge into one optional, so a
    // leftover float is not recorded while the flag is false.
    s->StuntLastBikeRotationInAir = hasStuntLastBikeRotationInAir
                                        ? std::optional<float>(stuntLastBikeRotationInAir)
                                        : std::nullopt;
    s->StuntBikeFlipCount = stuntBikeFlipCount;
    s->LastGroundTouchTime = lastGroundTouchTime;
    // Widened to three components for the state; restoring takes x and y back out.
    s->LastGroundTouchDirection = engine::Vec3(lastGroundTouchDirection);
    s->SpeedupChargeTimer = speedupChargeTimer;
    s->IsSpeedingUp = isSpeedingUp;
    s->IsBraking = isBraking;
    s->HandleTriggers = HandleTriggers;
    // The sensor's touch flag and the collider it met are recorded together, since restoring one
    // without the other would leave them at odds.
    if (FrontWheelInnerGroundTouchTrigger != nullptr) {
        s->FrontWheelInnerGroundTouchTriggerIsTouching =
            FrontWheelInnerGroundTouchTrigger->IsTouching;
        s->FrontWheelInnerGroundTouchTriggerOther = FrontWheelInnerGroundTouchTrigger->Other();
    }
    if (BackWheelInnerGroundTouchTrigger != nullptr) {
        s->BackWheelInnerGroundTouchTriggerIsTouching =
            BackWheelInnerGroundTouchTrigger->IsTouching;
        s->BackWheelInnerGroundTouchTriggerOther = BackWheelInnerGroundTouchTrigger->Other();
    }
    return s;
}

// Writes a recorded state back into the bike, its rear joint and its two inner tyre sensors.
// Members that the state does not hold are either reset here or left alone.
void Bike::RewindSetState(const RewindState& state) {
    // A state of another type gives null from the cast, and the bike is then left untouched.
    const auto* s = dynamic_cast<const RewindableBikeState*>(&state);
    if (s == nullptr) {
        return;
    }
    boosterFuel = s->BoosterFuel;
    // Both wheel calls must come before the sprite repair below, because either may redraw both
    // wheels. With the front burst and the rear whole, the second call shows two normal wheels and
    // PoppedFront then puts the burst one back.
    frontWheelPopped(s->IsFrontWheelPopped);
    backWheelPopped(s->IsBackWheelPopped);
    if (BikeSprites != nullptr) {
        // Un-popping one wheel shows both normal; put back what is still burst.
        if (s->IsFrontWheelPopped)
            BikeSprites->PoppedFront();
        if (s->IsBackWheelPopped)
            BikeSprites->PoppedBack();
    }
    if (BackWheelJoint != nullptr) {
        BackWheelJoint->setUseMotor(s->BackWheelJointUseMotor);
        // The joint gets the recorded speed with its sign. A recorded -500 goes back to the joint
        // as -500, while MotorSpeed below becomes 500.
        BackWheelJoint->setMotorSpeed(s->BackWheelJointMotorSpeed);
    }
    nextMotorSpeedIncrement = s->NextMotorSpeedIncrement;
    // The joint turns the rear wheel forward with a negative speed; `MotorSpeed` is how fast,
    // and a negative one would be clamped to nothing in the next step and build up again.
    MotorSpeed = std::fabs(s->BackWheelJointMotorSpeed);
    NextTorque = s->NextTorque;
    stuntWheelieTime = s->StuntWheelieTime;
    stuntBikeRotationInAir = s->StuntBikeRotationInAir;
    // Splits the optional back into flag and float. The 0 used for an absent value carries no
    // meaning, as the flag is false then.
    hasStuntLastBikeRotationInAir = s->StuntLastBikeRotationInAir.has_value();
    stuntLastBikeRotationInAir = s->StuntLastBikeRotationInAir.value_or(0.0f);
    stuntBikeFlipCount = s->StuntBikeFlipCount;
    lastGroundTouchTime = s->LastGroundTouchTime;
    lastGroundTouchDirection = s->LastGroundTouchDirection.xy();
    speedupChargeTimer = s->SpeedupChargeTimer;
    // Neither the velocity list nor the particle time is part of the recorded state, so both start
    // over instead of carrying values from the moment the rewind left behind.
    velocities.clear();
    lastImpactParticlesSpawnTime = 0.0;
    isSpeedingUp = s->IsSpeedingUp;
    isBraking = s->IsBraking;
    HandleTriggers = s->HandleTriggers;
    // Sets the sensor's public result directly, so the bike sees the recorded contact without
    // waiting for a new one. The sensor's step counters and last change time are not recorded and
    // carry on as they are.
    if (FrontWheelInnerGroundTouchTrigger != nullptr) {
        FrontWheelInnerGroundTouchTrigger->IsTouching =
            s->FrontWheelInnerGroundTouchTriggerIsTouching;
        // A recorded null is passed on too, which clears a collider met after the restored moment.
        FrontWheelInnerGroundTouchTrigger->SetOther(
            s->FrontWheelInnerGroundTouchTriggerOther.get());
    }
    // The rear sensor is handled like the front one, with its own null check, so a bike may have
    // either without the other.
    if (BackWheelInnerGroundTouchTrigger != nullptr) {
        BackWheelInnerGroundTouchTrigger->IsTouching =
            s->BackWheelInnerGroundTouchTriggerIsTouching;
        BackWheelInnerGroundTouchTrigger->SetOther(s->BackWheelInnerGroundTouchTriggerOther.get());
    }
}

}  // namespace Trelvex
