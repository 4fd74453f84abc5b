/*
 * Drives the bike each physics step: it turns throttle, brake and tilt into motor torque, forces
 * and wheel locks. Awake looks up the parts by name and records the wheels' rest places, which
 * Reset and the rotation help later use. The control methods mostly just store what is wanted, in
 * nextMotorSpeedIncrement, NextTorque and isSpeedingUp, and FixedUpdate acts on it in a fixed
 * order, ending with particles. A part that was not found stays null and its effect is skipped.
 * Reset brings motor, brakes, popped wheels, charge and stunt counters back to their starting
 * state.
 */
#include "game/bike/Bike.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bike/Angles.h"
#include "game/bike/Character.h"

namespace Trelvex {

namespace {

using engine::Vec2;
using engine::Vec3;

// A part under the frame, or beside it under the template's top object (the wheels).
engine::GameObject* child(engine::GameObject* frame, std::string_view name) {
    if (frame == nullptr) {
        return nullptr;
    }
    if (engine::GameObject* found = frame->findInChildren(name, true)) {
        return found;
    }
    // The second search covers everything below the parent, so a part missing from the frame can
    // also be matched by the same name elsewhere under that parent.
    return frame->parent() != nullptr ? frame->parent()->findInChildren(name, true) : nullptr;
}
template <class T>
T* part(engine::GameObject* parent, std::string_view name) {
    // A missing object and a missing component both give null, so users of a part need only one
    // check.
    engine::GameObject* o = child(parent, name);
    return o != nullptr ? o->getComponent<T>() : nullptr;
}

}  // namespace

// Must run while the wheels still stand where the template puts them, because their places are
// recorded here as the rest positions that Reset returns them to.
void Bike::Awake() {
    engine::GameObject* self = &gameObject();
    BikeBody = getComponent<engine::Rigidbody2D>();
    FrontWheel = child(self, "FrontWheel");
    BackWheel = child(self, "BackWheel");
    FrontWheelBody =
        FrontWheel != nullptr ? FrontWheel->getComponent<engine::Rigidbody2D>() : nullptr;
    BackWheelBody = BackWheel != nullptr ? BackWheel->getComponent<engine::Rigidbody2D>() : nullptr;
    // The front joint comes first on the frame, the driven rear joint second.
    FrontWheelJoint = gameObject().getComponent<engine::WheelJoint2D>(0);
    BackWheelJoint = gameObject().getComponent<engine::WheelJoint2D>(1);
    BikeBack = child(self, "BikeBack");
    BackWheelForceLocation = child(self, "BackWheelForceLocation");
    BackWheelSprite = child(self, "BackWheelSprite");
    CenterOfMass = child(self, "CenterOfMass");
    BoostCollider = child(self, "BoostCollider");
    DebugSphereA = child(self, "DebugSphereA");
    DebugSphereB = child(self, "DebugSphereB");
    groundTouchTrigger = part<GroundTouchTrigger>(self, "GroundTouchTrigger");
    FrontWheelInnerGroundTouchTrigger =
        part<GroundTouchTrigger>(self, "FrontWheelInnerGroundTouchTrigger");
    BackWheelInnerGroundTouchTrigger =
        part<GroundTouchTrigger>(self, "BackWheelInnerGroundTouchTrigger");
    ExhaustParticleSystem = part<engine::ParticleSystem>(self, "ExhaustParticleSystem");
    BoosterParticleSystem = part<engine::ParticleSystem>(self, "BoosterParticleSystem");
    DirtParticleSystemForward = part<engine::ParticleSystem>(self, "DirtParticleSystemForward");
    DirtParticleSystemBackward = part<engine::ParticleSystem>(self, "DirtParticleSystemBackward");
    DirtParticleSystemFastForward =
        part<engine::ParticleSystem>(self, "DirtParticleSystemFastForward");
    DirtParticleSystemChargeSpeedup =
        part<engine::ParticleSystem>(self, "DirtParticleSystemChargeSpeedup");
    ImpactParticlesFront = part<engine::ParticleSystem>(self, "ImpactParticlesFront");
    ImpactParticlesBack = part<engine::ParticleSystem>(self, "ImpactParticlesBack");
    FrontParticleSpawnPoint = child(self, "FrontParticleSpawnPoint");
    BackParticleSpawnPoint = child(self, "BackParticleSpawnPoint");
    FrontBrakeParticlesForward = part<engine::ParticleSystem>(self, "FrontBrakeParticlesForward");
    BackBrakeParticlesForward = part<engine::ParticleSystem>(self, "BackBrakeParticlesForward");
    FrontBrakeParticlesBackward = part<engine::ParticleSystem>(self, "FrontBrakeParticlesBackward");
    BackBrakeParticlesBackward = part<engine::ParticleSystem>(self, "BackBrakeParticlesBackward");
    FrontBike6Particles = part<engine::ParticleSystem>(self, "FrontBike6Particles");
    BackBike6Particles = part<engine::ParticleSystem>(self, "BackBike6Particles");
    // The search starts from the parent because the character need not be under the frame; a frame
    // without a parent has no character.
    if (self->parent() != nullptr) {
        character = part<Character>(self->parent(), "Character");
    }

    BikeSprites = gameObject().getComponent<IBikeSprites>();
    if (BikeSprites != nullptr) {
        BikeSprites->Normal();
    }
    velocities.clear();
    if (BikeBody != nullptr && CenterOfMass != nullptr) {
        const Vec3 local = CenterOfMass->transform().localPosition();
        // The marker's position is unscaled, so the frame's scale is multiplied in: a marker at x
        // 0.5 on a frame scaled by 2 gives a centre of mass at x 1.
        const Vec3 scale = transform().localScale();
        BikeBody->setCenterOfMass({local.x * scale.x, local.y * scale.y});
    }
    // In the frame's space: the same as their local positions when the wheels are children of
    // the frame, and right too when they sit beside it.
    if (BackWheel != nullptr) {
        initialBackWheelPos = transform().inverseTransformPoint(BackWheel->transform().position());
    }
    if (FrontWheel != nullptr) {
        initialFrontWheelPos =
            transform().inverseTransformPoint(FrontWheel->transform().position());
    }
    // handleBraking reads the level of this envelope to decide how hard the brakes bite.
    brakeForceASR = InputASR(0.0f, 1.0f, brakeForceAttackDuration, 0.0f, false);
    if (BoostCollider != nullptr) {
        BoostCollider->setActive(false);
    }
    // Looked up once because the wheel sensors are compared with it every step; a negative index
    // means no spikes are recognised.
    spikesLayer_ = world().layers().indexOf("Spikes");
}

// --- controls ---

void Bike::SpeedUp() {
    // A call made in the air leaves the increment as it was, so the throttle takes hold only with
    // a call made on the ground. The flag below is set either way, since the charged start needs
    // it.
    if (IsTouchingGround()) {
        nextMotorSpeedIncrement = MotorSpeedIncrement;
    }
    isSpeedingUp = true;
}

// The motor speed falls by twice the step it rises by. A negative increment also keeps FixedUpdate
// from switching the motor on, so the rear wheel rolls freely.
void Bike::SlowDown() {
    isSpeedingUp = false;
    nextMotorSpeedIncrement = -2.0f * MotorSpeedIncrement;
}

// The torque is applied again in every physics step until StopTilt or Reset clears it. With a
// TorqueForce of 1050, a factor of 0.5 gives 525; TiltRight gives the same with the opposite sign.
void Bike::TiltLeft(float factor) {
    NextTorque = TorqueForce * factor;
    if (character != nullptr) {
        character->TiltLeft();
    }
}

void Bike::TiltRight(float factor) {
    NextTorque = -TorqueForce * factor;
    if (character != nullptr) {
        character->TiltRight();
    }
}

void Bike::StopTilt() {
    NextTorque = 0.0f;
    if (character != nullptr) {
        character->StopTilt();
    }
}

// --- set-up ---

void Bike::SetBikeValues(float t, float a, float h, float b) {
    // Each value is a base plus a share per upgrade point: t of 2 gives a top speed of 40.5, and a
    // of 1 gives a motor increment of 2550 and a torque of 640. The slope torque stays above the
    // normal one while a is below 5.5. An increment or tilt already stored keeps its old size
    // until the next control call.
    maxVelocity = 32.5f + 4.0f * t;
    MotorSpeedIncrement = 1550.0f + 1000.0f * a;
    MaxMotorTorque = 540.0f + 100.0f * a;
    MaxMotorTorqueOnSlopes = 650.0f + 80.0f * a;
    TorqueForce = 750.0f + 300.0f * h;
    boosterDuration = 1.75f + b;
    boosterForce = 1620.0f + 250.0f * b;
    maxVelocityWithBoostMultiplier = 1.05f + 0.05f * b;
}

// Needs the parts found by Awake; before that only the number is stored. The sparks belong to bike
// 6 alone, so changing to another number switches them off again.
void Bike::SetBikeNr(int bikeNr) {
    _bikeNr = bikeNr;
    if (BikeSprites != nullptr) {
        BikeSprites->BikeNr(bikeNr);
    }
    for (engine::ParticleSystem* sparks : {FrontBike6Particles, BackBike6Particles}) {
        if (sparks != nullptr) {
            sparks->gameObject().setActive(bikeNr == 6);
        }
    }
}

void Bike::Activate() {
    gameObject().setActive(true);
    if (character != nullptr) {
        character->gameObject().setActive(true);
    }
}

void Bike::Deactivate() {
    gameObject().setActive(false);
    // The character is found through the frame's parent, so it is switched separately instead of
    // relying on the frame to take it along.
    if (character != nullptr) {
        character->gameObject().setActive(false);
    }
}

void Bike::EnablePhysics() {
    for (engine::Rigidbody2D* body : {BikeBody, FrontWheelBody, BackWheelBody}) {
        if (body != nullptr) {
            body->setSimulated(true);
        }
    }
    for (engine::WheelJoint2D* joint : {FrontWheelJoint, BackWheelJoint}) {
        if (joint != nullptr) {
            joint->setEnabled(true);
        }
    }
    if (character != nullptr) {
        character->EnablePhysics(nullptr);
    }
}

// Only stops the simulation: motor speed, braking and popped wheels keep their state, and Reset is
// what clears them.
void Bike::DisablePhysics() {
    for (engine::Rigidbody2D* body : {BikeBody, FrontWheelBody, BackWheelBody}) {
        if (body != nullptr) {
            body->setSimulated(false);
        }
    }
    for (engine::WheelJoint2D* joint : {FrontWheelJoint, BackWheelJoint}) {
        if (joint != nullptr) {
            joint->setEnabled(false);
        }
    }
    if (character != nullptr) {
        character->DisablePhysics();
    }
}

// The frame must already stand at its new place, because wheels and character are placed relative
// to it. The wheels are moved first and the bodies synchronised afterwards; the other way round
// the bodies would keep the old wheel places.
void Bike::Reset() {
    isBoosting = false;
    StopTilt();
    isSpeedingUp = false;
    isBraking = false;
    nextMotorSpeedIncrement = -2.0f * MotorSpeedIncrement;
    if (BikeSprites != nullptr) {
        BikeSprites->Normal();
    }
    // Gives the wheels their full radius and normal drag back before they are put in place.
    frontWheelPopped(false);
    backWheelPopped(false);
    if (BackWheelJoint != nullptr) {
        BackWheelJoint->setUseMotor(true);
    }
    if (BackWheel != nullptr) {
        BackWheel->transform().setPosition(transform().transformPoint(initialBackWheelPos));
    }
    if (FrontWheel != nullptr) {
        FrontWheel->transform().setPosition(transform().transformPoint(initialFrontWheelPos));
    }
    nextMotorSpeedIncrement = 0.0f;
    MotorSpeed = 0.0f;
    if (BackWheelJoint != nullptr) {
        BackWheelJoint->setMotorSpeed(0.0f);
    }
    NextTorque = 0.0f;
    for (engine::Rigidbody2D* body : {BikeBody, FrontWheelBody, BackWheelBody}) {
        if (body != nullptr) {
            body->syncFromTransform();
            body->setVelocity({});
            body->setAngularVelocity(0.0f);
            // Frees wheels that braking had locked.
            body->setFreezeRotation(false);
        }
    }
    brakeForceASR.On = false;
    brakeForceASR.Update(0.0f);
    if (character != nullptr) {
        character->Reset(transform().localPosition(), this);
    }
    stuntWheelieTime = 0.0f;
    stuntBikeRotationInAir = 0.0f;
    // Negative means that no charge has been started; handleChargedStart replaces it with the full
    // time before using it.
    speedupChargeTimer = -1.0f;
}

void Bike::DisconnectCharacterFromBike(bool enableCharCollisionsWithWorld) {
    if (character != nullptr) {
        character->DisconnectFromBike(enableCharCollisionsWithWorld);
    }
}

engine::Vec2 Bike::GetCenterForExplosion() const {
    return CenterOfMass != nullptr ? CenterOfMass->transform().position().xy()
                                   : transform().position().xy();
}

void Bike::ExplosionAt(engine::Vec2 pos, engine::Vec2 direction, float force) {
    (void)pos;
    // The impulse goes through the centre of mass marker and not through pos, so it throws the
    // bike without setting it spinning by itself.
    if (!HandleTriggers || BikeBody == nullptr) {
        return;
    }
    BikeBody->addForceAtPosition(direction * force, GetCenterForExplosion(),
                                 engine::ForceMode::Impulse);
}

void Bike::InitDelegates(OnItemCollected onItemCollected, OnStartSlowMotion onStartSlowMotion,
                         OnEndSlowMotion onEndSlowMotion, OnTrigger onCheckpointReached,
                         OnStuntDelegate onStunt, OnTrigger onCameraOffsetChanged,
                         OnTrigger onCameraZoomOffsetChanged) {
    // Replaces the whole set of callbacks at once, so a caller has to pass again those it wants to
    // keep.
    onItemCollected_ = std::move(onItemCollected);
    onStartSlowMotion_ = std::move(onStartSlowMotion);
    onEndSlowMotion_ = std::move(onEndSlowMotion);
    onCheckpointReached_ = std::move(onCheckpointReached);
    onStunt_ = std::move(onStunt);
    onCameraOffsetChanged_ = std::move(onCameraOffsetChanged);
    onCameraZoomOffsetChanged_ = std::move(onCameraZoomOffsetChanged);
}

// --- read-only ---

float Bike::Velocity() const {
    return VelocityVector().length();
}

engine::Vec2 Bike::VelocityVector() const {
    return BikeBody != nullptr ? BikeBody->velocity() : Vec2{};
}

float Bike::SlopeInDegrees() const {
    // The body's angle: the same as the transform's, without walking the parents.
    float z = BikeBody != nullptr ? BikeBody->rotation() : transform().eulerZ();
    // Folds any number of full turns into 0 to 360, then the upper half into negative angles: -30
    // becomes 330 and then -30 again, and 540 becomes 180. The result lies above -180 and up to
    // 180.
    z = z - 360.0f * std::floor(z / 360.0f);
    return z > 180.0f ? z - 360.0f : z;
}

bool Bike::IsTouchingGround() const {
    return groundTouchTrigger != nullptr && groundTouchTrigger->IsTouching;
}

engine::Vec2 Bike::Forward() const {
    return BikeBody != nullptr ? BikeBody->getRelativeVector({1.0f, 0.0f}) : Vec2{1.0f, 0.0f};
}

// --- the physics step ---

void Bike::FixedUpdate() {
    // The handlers called below use the frame's body and the rear joint without checking them, so
    // they must not run without both.
    if (BikeBody == nullptr || BackWheelJoint == nullptr) {
        return;
    }
    const float dt = time().deltaTime();
    float z = BikeBody->rotation();
    z = z - 360.0f * std::floor(z / 360.0f);
    // Half 1 is the bike more or less upright, half 2 is upside down. A rotation of -20 folds to
    // 340, which is quadrant 4 and half 1.
    if (z <= 90.0f) {
        bikeRotationQuadrant = 1;
        bikeRotationHalf = 1;
    } else if (z <= 180.0f) {
        bikeRotationQuadrant = 2;
        bikeRotationHalf = 2;
    } else if (z < 270.0f) {
        bikeRotationQuadrant = 3;
        bikeRotationHalf = 2;
    } else {
        bikeRotationQuadrant = 4;
        bikeRotationHalf = 1;
    }

    // The increment counts per physics step and is not scaled by dt, so the step length decides
    // how quickly the motor builds up. From 0 with an increment of 1550, two steps give 3100
    // unless the maximum cuts it.
    MotorSpeed = std::clamp(MotorSpeed + nextMotorSpeedIncrement, MinMotorSpeed, MaxMotorSpeed);

    // The motor is off unless this step earns it: throttle on, ground touched and speed below the
    // maximum. Otherwise a motor left on would hold back a coasting wheel.
    BackWheelJoint->setUseMotor(false);
    const float velocity = Velocity();
    if (nextMotorSpeedIncrement > 0.0f && IsTouchingGround() && velocity < maxVelocity) {
        BackWheelJoint->setUseMotor(true);
        BackWheelJoint->setMotorSpeed(-MotorSpeed);
        BackWheelJoint->setMaxMotorTorque(MaxMotorTorque);
        const float slope = SlopeInDegrees();
        // Helps a slow bike up a steep slope with a push at the rear and a stronger motor. At 45
        // degrees and speed 3 it applies, at speed 5 it does not.
        if (bikeRotationHalf == 1 && slope > 30.0f && slope < 90.0f && velocity < 4.0f) {
            const Vec2 at = BackWheelForceLocation != nullptr
                                ? BackWheelForceLocation->transform().position().xy()
                                : BikeBody->position();
            BikeBody->addForceAtPosition(Forward() * 200.0f, at);
            BackWheelJoint->setMaxMotorTorque(MaxMotorTorqueOnSlopes);
        }
    }

    if (NextTorque != 0.0f) {
        BikeBody->addTorque(NextTorque);
    }

    if (BikeBack != nullptr && BackWheel != nullptr) {
        // Both branches give the wheel in the frame's space, so that it can be compared with the
        // local position of BikeBack.
        const Vec3 wheel =
            BackWheel->parent() == &gameObject()
                ? BackWheel->transform().localPosition()
                : transform().inverseTransformPoint(BackWheel->transform().position());
        const Vec3 d3 = wheel - BikeBack->transform().localPosition();
        const Vec2 d{d3.x, d3.y};
        // Measured from straight back, which is 0. A wheel offset of (-1, -1) gives 45, and
        // turning the arm by that points it down and back at the wheel.
        const float angle = d.length() >= 1e-15f ? unsignedAngle(d, {-1.0f, 0.0f}) : 0.0f;
        // Skips changes too small to see, so the transform is not written in every step.
        if (std::fabs(angle - swingArmAngle_) > 0.01f) {
            swingArmAngle_ = angle;
            BikeBack->transform().setLocalEulerZ(angle);
        }
    }

    // Touches come first because the rotation help reads the contact time and direction they
    // store. Braking comes after the drive code above, so its motor speed of zero wins within the
    // same step.
    handleWheelTouches(dt);
    handleRotationHelp();
    handleChargedStart(dt);
    handleBraking(dt);
    handleBooster(dt);
    detectStunts(dt);
    handleParticles();
}

// Pops a wheel whose inner sensor touches the spikes layer and throws the bike upwards. The popped
// flags make this happen once per wheel until Reset, although the contact may last many steps.
void Bike::handleWheelTouches(float dt) {
    const int spikes = spikesLayer_;
    auto onSpikes = [spikes](const GroundTouchTrigger* sensor) {
        return sensor != nullptr && sensor->IsTouching && sensor->Other() != nullptr &&
               spikes >= 0 && sensor->Other()->gameObject().layer() == spikes;
    };
    if (onSpikes(FrontWheelInnerGroundTouchTrigger) && !isFrontWheelPopped && FrontWheel) {
        BikeBody->addForceAtPosition({0.0f, 1200.0f}, FrontWheel->transform().position().xy(),
                                     engine::ForceMode::Impulse);
        frontWheelPopped(true);
    }
    if (onSpikes(BackWheelInnerGroundTouchTrigger) && !isBackWheelPopped) {
        const Vec2 at = BackWheelForceLocation != nullptr
                            ? BackWheelForceLocation->transform().position().xy()
                            : BikeBody->position();
        BikeBody->addForceAtPosition({0.0f, 1200.0f}, at, engine::ForceMode::Impulse);
        backWheelPopped(true);
    }
    const bool both = FrontWheelInnerGroundTouchTrigger != nullptr &&
                      BackWheelInnerGroundTouchTrigger != nullptr &&
                      FrontWheelInnerGroundTouchTrigger->IsTouching &&
                      BackWheelInnerGroundTouchTrigger->IsTouching;
    // Only contact of both wheels renews the direction, so during a wheelie it still holds the
    // slope the bike last stood on.
    if (both) {
        lastGroundTouchTime = 0.0f;
        lastGroundTouchDirection = Forward();
    } else {
        lastGroundTouchTime += dt;
    }
}

namespace {
// A negative drag or radius means the original has not been saved yet. It is saved before anything
// is changed, and only once, so a second pop cannot store the popped values as the originals.
void popWheel(bool popped, engine::GameObject* wheel, engine::Rigidbody2D* body, float& drag,
              float& radius, float poppedRadius) {
    if (wheel == nullptr || body == nullptr) {
        return;
    }
    auto* collider = wheel->getComponent<engine::CircleCollider2D>();
    if (drag < 0.0f) {
        drag = body->angularDrag();
    }
    if (radius < 0.0f && collider != nullptr) {
        radius = collider->radius();
    }
    if (popped) {
        // Drag this high all but stops the wheel from spinning, while the smaller radius lets the
        // bike sink onto it.
        body->setAngularDrag(99.0f);
        if (collider != nullptr) {
            collider->setRadius(poppedRadius);
        }
    } else {
        body->setAngularDrag(drag);
        if (collider != nullptr && radius > 0.0f) {
            collider->setRadius(radius);
        }
    }
}
}  // namespace

void Bike::frontWheelPopped(bool popped) {
    popWheel(popped, FrontWheel, FrontWheelBody, initialFrontWheelAngularDrag,
             initialFrontWheelColliderRadius, 1.8f);
    // This flag keeps handleWheelTouches from giving the upward impulse again.
    isFrontWheelPopped = popped;
    if (BikeSprites != nullptr) {
        popped ? BikeSprites->PoppedFront() : BikeSprites->Normal();
    }
}

void Bike::backWheelPopped(bool popped) {
    popWheel(popped, BackWheel, BackWheelBody, initialBackWheelAngularDrag,
             initialBackWheelColliderRadius, 1.5f);
    isBackWheelPopped = popped;
    if (BikeSprites != nullptr) {
        popped ? BikeSprites->PoppedBack() : BikeSprites->Normal();
    }
}

// Pushes the nose back down when the bike is fast, or tipping quickly, and starts to turn away
// from the slope it stood on. It works only with ground contact and within a second of both wheels
// touching. At speed 20, a bike raised 40 degrees from that slope is pushed; one raised 5 degrees
// is left alone.
void Bike::handleRotationHelp() {
    if (RotationHelpFactor <= 0.01f) {
        return;
    }
    if (!(Velocity() > 17.0f || BikeBody->angularVelocity() > 100.0f) || !IsTouchingGround() ||
        !(lastGroundTouchTime < 1.0f)) {
        return;
    }
    const float angle = unsignedAngle(Forward(), lastGroundTouchDirection);
    if (angle > 10.0f && angle < 150.0f) {
        const Vec2 force =
            BikeBody->getRelativeVector({0.0f, -1.0f}) * (RotationHelpFactor * RotationHelpForce);
        // Uses the rest place of the front wheel, not its current one, so suspension travel does
        // not change the leverage.
        const Vec2 at = transform().transformPoint(initialFrontWheelPos).xy();
        BikeBody->addForceAtPosition(force, at);
        // The two spheres show where the force acts and, one unit further, which way it points.
        if (DebugSphereA != nullptr) {
            DebugSphereA->transform().setPosition(Vec3(at));
        }
        if (DebugSphereB != nullptr) {
            DebugSphereB->transform().setPosition(Vec3(at + force.normalized()));
        }
    }
}

// Holding throttle and brake together builds a charge, and letting go of either releases it as a
// forward impulse. The timer runs down from speedupChargeMaxTime, so the charge is the time
// already used up. In the air or upside down the method leaves early and the charge is kept as it
// is.
void Bike::handleChargedStart(float dt) {
    if (!IsTouchingGround() || bikeRotationHalf != 1) {
        return;
    }
    if (isSpeedingUp && isBraking) {
        // A charge begun right after a reset starts from empty, not from a full tank.
        if (speedupChargeTimer < 0.0f) {
            speedupChargeTimer = speedupChargeMaxTime;
        }
        speedupChargeTimer = std::clamp(speedupChargeTimer - dt, 0.0f, speedupChargeMaxTime);
        const float c = speedupChargeMaxTime - speedupChargeTimer;
        const float f = c / speedupChargeMaxTime;
        // A touch of both controls for a tenth of a second or less shows neither spin nor dirt.
        if (c > 0.1f) {
            if (BackWheelSprite != nullptr) {
                const float spin = speedupChargeMaxWheelSpinStart +
                                   (speedupChargeMaxWheelSpin - speedupChargeMaxWheelSpinStart) *
                                       std::min(1.0f, 1.0f / dt);
                BackWheelSprite->transform().rotateZ(-f * spin);
            }
            if (DirtParticleSystemChargeSpeedup != nullptr) {
                DirtParticleSystemChargeSpeedup->settings().startSpeed = {2.0f * f, 2.0f * f};
                if (!DirtParticleSystemChargeSpeedup->isPlaying()) {
                    DirtParticleSystemChargeSpeedup->play();
                }
            }
        }
        return;
    }
    // Without this, a timer of -1 after a reset would count as a charge one second longer than the
    // maximum and fire a full impulse by itself.
    if (speedupChargeTimer < 0.0f) {
        speedupChargeTimer = speedupChargeMaxTime;
    }
    const float c = speedupChargeMaxTime - speedupChargeTimer;
    // Charges of 0.3 seconds or less are lost. Above that the impulse grows in proportion: with a
    // maximum time of 2 and a maximum impulse of 1000, half a second would give 250.
    if (c > 0.3f) {
        BikeBody->addForce(Forward() * (c * speedupChargeMaxImpulse / speedupChargeMaxTime),
                           engine::ForceMode::Impulse);
    }
    // Emptying the charge here makes the impulse fire once; in the next step the charge is 0
    // again.
    speedupChargeTimer = speedupChargeMaxTime;
    if (DirtParticleSystemChargeSpeedup != nullptr &&
        DirtParticleSystemChargeSpeedup->isPlaying()) {
        DirtParticleSystemChargeSpeedup->stop();
        DirtParticleSystemChargeSpeedup->settings().startSpeed = {1.0f, 1.0f};
    }
}

// Throws the charge away without the impulse. If both controls are still held, the next step on
// the ground starts a new one from empty.
void Bike::DropCharge() {
    speedupChargeTimer = speedupChargeMaxTime;
    if (DirtParticleSystemChargeSpeedup != nullptr &&
        DirtParticleSystemChargeSpeedup->isPlaying()) {
        DirtParticleSystemChargeSpeedup->stop();
        DirtParticleSystemChargeSpeedup->settings().startSpeed = {1.0f, 1.0f};
    }
}

void Bike::handleBraking(float dt) {
    brakeForceASR.On = isBraking;
    brakeForceASR.Update(dt);
    // Locked wheels stay locked through all braking stages and are freed only here or by Reset.
    if (!isBraking) {
        for (engine::Rigidbody2D* wheel : {FrontWheelBody, BackWheelBody}) {
            if (wheel != nullptr && wheel->freezeRotation()) {
                wheel->setFreezeRotation(false);
            }
        }
        return;
    }
    // Braking also cancels the throttle, so after the brake is released SpeedUp has to be called
    // again before the motor drives. MotorSpeed itself is kept.
    nextMotorSpeedIncrement = 0.0f;
    BackWheelJoint->setMotorSpeed(0.0f);
    const float v = brakeForceASR.Value();
    auto lock = [](engine::Rigidbody2D* wheel) {
        if (wheel != nullptr && !wheel->freezeRotation()) {
            wheel->setFreezeRotation(true);
        }
    };
    // The brake bites in stages. At a level of 0.1 and forward speed 5 on the ground, only a
    // backward force acts; at speed 2 or in the air the rear wheel locks. At 0.2 the rear wheel
    // locks at any speed, and above 0.3 both do, so a short tap does not throw the bike over its
    // front wheel.
    if (v <= 0.15f) {
        const Vec2 local = BikeBody->getVector(BikeBody->velocity());
        if (IsTouchingGround() && local.x > 3.0f) {
            BikeBody->addForce(Forward() * -brakeForce);
        } else {
            lock(BackWheelBody);
        }
    } else if (v <= 0.3f) {
        lock(BackWheelBody);
    } else {
        lock(FrontWheelBody);
        lock(BackWheelBody);
    }
}

}  // namespace Trelvex
