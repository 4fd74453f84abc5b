/*
 * Holds the player's motorbike as one component: its tuning numbers, pointers to its parts, the
 * rider's current wishes and the values that change during a ride. Control calls such as Brake and
 * Boost only record a wish in a flag, which leaves the work to the private handlers. State leaves
 * the bike in two sizes: a wide snapshot for rewinding and a tiny one for checkpoints. News such
 * as stunts goes out through callbacks handed over in InitDelegates, while level triggers and
 * explosions come in through the receiver interfaces. Part pointers stay null until Awake has run,
 * so nothing may use them earlier.
 */
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "game/bike/GroundTouchTrigger.h"
#include "game/bike/IBikeSprites.h"
#include "game/input/InputASR.h"
#include "game/level/TriggerReceivers.h"
#include "game/rewind/IRewindable.h"

namespace Trelvex {

// Forward declarations are enough here because the header uses these types only through pointers
// and references; a member held by value would need the full definition.
class Character;
class Sounds;
class TriggerAreaInLevel;
class TriggerInLevel;

// The player's motorbike: a frame on two wheel joints, the rear one driven. Turns the
// controls into motor speed, braking, tilt and boost; detects stunts. The named parts are
// children of the bike's object in the bike-and-rider template (docs/bike.md).
class Bike final : public engine::Component,
                   public ITriggerInLevelReceiver,
                   public ITriggerAreaInLevelReceiver,
                   public IExplosionReceiver,
                   public IRewindable {
public:
    // The values are written out and the underlying type is fixed, so the numbers stay the same
    // when an entry is added. Give a new stunt a new number instead of shifting the old ones.
    enum class Stunt : int32_t {
        Wheelie = 0,
        Backflip = 1,
        DoubleBackflip = 2,
        Frontflip = 3,
        DoubleFrontflip = 4
    };
    // What a rewind puts back (the bodies have rewinders of their own).
    class RewindableBikeState final : public RewindState {
    public:
        // The defaults here are plain zeros and do not all match a fresh bike: SpeedupChargeTimer
        // starts at 0 while the live timer starts at -1. A snapshot therefore has to be filled
        // from a bike before it is put back.
        float BoosterFuel = 0;
        bool IsFrontWheelPopped = false;
        bool IsBackWheelPopped = false;
        bool BackWheelJointUseMotor = false;
        float NextMotorSpeedIncrement = 0;
        float BackWheelJointMotorSpeed = 0;
        float NextTorque = 0;
        float StuntWheelieTime = 0;
        float StuntBikeRotationInAir = 0;
        // Stands for two live fields, hasStuntLastBikeRotationInAir and
        // stuntLastBikeRotationInAir. An empty optional corresponds to the flag being false, so a
        // rotation of 0 is still told apart from having none.
        std::optional<float> StuntLastBikeRotationInAir;
        int StuntBikeFlipCount = 0;
        float LastGroundTouchTime = 0;
        // Three components here, but the live lastGroundTouchDirection has two, so saving and
        // restoring have to convert between them.
        engine::Vec3 LastGroundTouchDirection;
        float SpeedupChargeTimer = 0;
        bool IsSpeedingUp = false;
        bool IsBraking = false;
        bool HandleTriggers = false;
        bool FrontWheelInnerGroundTouchTriggerIsTouching = false;
        engine::Handle<engine::Collider2D> FrontWheelInnerGroundTouchTriggerOther;
        bool BackWheelInnerGroundTouchTriggerIsTouching = false;
        engine::Handle<engine::Collider2D> BackWheelInnerGroundTouchTriggerOther;
        std::string ToString() const override;
    };

    // Far smaller than the rewind snapshot: only fuel survives a checkpoint. A field added here
    // must also be handled in GetCheckpointState and SetCheckpointState, whereas Clone copies it
    // without a change.
    struct CheckpointState {
        float boosterFuel = 0.0f;
        CheckpointState Clone() const { return *this; }
    };

    using OnItemCollected = std::function<void(const std::string&)>;
    using OnStartSlowMotion = std::function<void(float)>;
    using OnEndSlowMotion = std::function<void()>;
    using OnTrigger = std::function<void(TriggerInLevel&)>;
    using OnStuntDelegate = std::function<void(Stunt)>;

    // --- tuning (the first eight are set per ride by SetBikeValues) ---
    float MotorSpeedIncrement = 2000.0f;
    float MaxMotorTorque = 550.0f;
    float MaxMotorTorqueOnSlopes = 650.0f;
    float maxVelocity = 35.0f;
    float maxVelocityWithBoostMultiplier = 1.1f;
    float TorqueForce = 800.0f;
    float boosterDuration = 3.0f;
    float boosterForce = 1500.0f;
    float MaxMotorSpeed = 20000.0f;
    float MinMotorSpeed = 0.0f;
    float RotationHelpForce = 1400.0f;
    float RotationHelpFactor = 0.5f;
    float brakeForceAttackDuration = 1.0f;
    float brakeForce = 1500.0f;
    float speedupChargeMaxTime = 3.5f;
    float speedupChargeMaxImpulse = 2000.0f;
    float speedupChargeMaxWheelSpinStart = 5.0f;
    float speedupChargeMaxWheelSpin = 380.0f;

    // --- parts, found by name when the bike wakes (docs/bike.md) ---
    Character* character = nullptr;
    // The part pointers below are plain and non-owning: the class declares no destructor that
    // would free them. Their objects must outlive the bike's use of them.
    IBikeSprites* BikeSprites = nullptr;
    Sounds* sounds = nullptr;  // given by the controller
    engine::GameObject* BikeBack = nullptr;
    engine::GameObject* FrontWheel = nullptr;
    engine::GameObject* BackWheel = nullptr;
    engine::GameObject* BackWheelForceLocation = nullptr;
    engine::GameObject* BackWheelSprite = nullptr;
    engine::GameObject* CenterOfMass = nullptr;
    engine::GameObject* BoostCollider = nullptr;
    engine::GameObject* DebugSphereA = nullptr;
    engine::GameObject* DebugSphereB = nullptr;
    engine::Rigidbody2D* BikeBody = nullptr;
    engine::Rigidbody2D* FrontWheelBody = nullptr;
    engine::Rigidbody2D* BackWheelBody = nullptr;
    engine::WheelJoint2D* FrontWheelJoint = nullptr;
    engine::WheelJoint2D* BackWheelJoint = nullptr;
    GroundTouchTrigger* groundTouchTrigger = nullptr;
    GroundTouchTrigger* FrontWheelInnerGroundTouchTrigger = nullptr;
    GroundTouchTrigger* BackWheelInnerGroundTouchTrigger = nullptr;
    engine::ParticleSystem* ExhaustParticleSystem = nullptr;
    engine::ParticleSystem* BoosterParticleSystem = nullptr;
    engine::ParticleSystem* DirtParticleSystemForward = nullptr;
    engine::ParticleSystem* DirtParticleSystemBackward = nullptr;
    engine::ParticleSystem* DirtParticleSystemFastForward = nullptr;
    engine::ParticleSystem* DirtParticleSystemChargeSpeedup = nullptr;
    engine::ParticleSystem* ImpactParticlesFront = nullptr;
    engine::ParticleSystem* ImpactParticlesBack = nullptr;
    engine::GameObject* FrontParticleSpawnPoint = nullptr;
    engine::GameObject* BackParticleSpawnPoint = nullptr;
    engine::ParticleSystem* FrontBrakeParticlesForward = nullptr;
    engine::ParticleSystem* BackBrakeParticlesForward = nullptr;
    engine::ParticleSystem* FrontBrakeParticlesBackward = nullptr;
    engine::ParticleSystem* BackBrakeParticlesBackward = nullptr;
    engine::ParticleSystem* FrontBike6Particles = nullptr;
    engine::ParticleSystem* BackBike6Particles = nullptr;

    // --- run-time state ---
    int _bikeNr = 1;
    bool HandleTriggers = false;
    int bikeRotationQuadrant = 1;
    int bikeRotationHalf = 1;
    float MotorSpeed = 0.0f;
    float nextMotorSpeedIncrement = 0.0f;
    float NextTorque = 0.0f;
    bool isSpeedingUp = false;
    bool isBraking = false;
    bool isBoosting = false;
    InputASR brakeForceASR{0.0f, 1.0f, 1.0f, 0.0f, false};
    // Starts at -1, a value no elapsed time can have, which keeps "not charging" apart from a
    // charge that has just begun at 0.
    float speedupChargeTimer = -1.0f;
    float lastGroundTouchTime = 0.0f;
    engine::Vec2 lastGroundTouchDirection{1.0f, 0.0f};
    bool isFrontWheelPopped = false;
    bool isBackWheelPopped = false;
    // The four -1 values below cannot be a real drag or radius, so they mark originals not
    // recorded yet. They matter because popping a tyre shrinks its collider, and the old size has
    // to come from somewhere on repair.
    float initialFrontWheelAngularDrag = -1.0f;
    float initialFrontWheelColliderRadius = -1.0f;
    float initialBackWheelAngularDrag = -1.0f;
    float initialBackWheelColliderRadius = -1.0f;
    engine::Vec3 initialBackWheelPos;
    engine::Vec3 initialFrontWheelPos;
    std::deque<engine::Vec2> velocities;

    float boosterFuel = 0.0f;
    float stuntWheelieTime = 0.0f;
    // Says whether the next field means anything. Without it a stored rotation of 0 would look the
    // same as no earlier measurement.
    bool hasStuntLastBikeRotationInAir = false;
    float stuntLastBikeRotationInAir = 0.0f;
    float stuntBikeRotationInAir = 0.0f;
    int stuntBikeFlipCount = 0;
    // Set far in the past so that the first impact is not held back by a spacing check: at clock
    // time 0, already 1000 seconds have gone by since the supposed last one.
    double lastImpactParticlesSpawnTime = -1000.0;

    // --- controls ---
    void SpeedUp();
    void SlowDown();
    // The four setters below only write a flag, so calling one repeatedly is the same as calling
    // it once, and no force is applied during the call itself.
    void Brake() { isBraking = true; }
    void DontBrake() { isBraking = false; }
    void Boost() { isBoosting = true; }
    void DontBoost() { isBoosting = false; }
    void TiltLeft(float factor);
    void TiltRight(float factor);
    void StopTilt();
    // Lets a charge built up so far go without the launch its release would give (a charge
    // before the ride's clock runs).
    void DropCharge();

    // --- set-up ---
    void SetBikeValues(float topSpeedFactor, float accelerationFactor, float handlingFactor,
                       float boostFactor);
    void SetBikeNr(int bikeNr);
    void Activate();
    void Deactivate();
    void EnablePhysics();
    void DisablePhysics();
    void Reset();
    void DisconnectCharacterFromBike(bool enableCharCollisionsWithWorld);
    void ExplosionAt(engine::Vec2 pos, engine::Vec2 direction, float force) override;
    engine::Vec2 GetCenterForExplosion() const override;
    // Builds the result by aggregate initialisation, so the order of fields in CheckpointState
    // matters once there is more than one.
    CheckpointState GetCheckpointState() const { return {boosterFuel}; }
    // Writes the fuel directly instead of going through AddBoosterFuel, so the value is taken as
    // it is, with no range check.
    void SetCheckpointState(const CheckpointState& state) { boosterFuel = state.boosterFuel; }
    // Until this has run the stored callbacks are empty, and calling an empty std::function throws
    // std::bad_function_call. Call it before the ride can raise an event, or test each callback
    // before use.
    void InitDelegates(OnItemCollected onItemCollected, OnStartSlowMotion onStartSlowMotion,
                       OnEndSlowMotion onEndSlowMotion, OnTrigger onCheckpointReached,
                       OnStuntDelegate onStunt, OnTrigger onCameraOffsetChanged,
                       OnTrigger onCameraZoomOffsetChanged);

    // --- booster and level triggers ---
    bool AddBoosterFuel(float fuel);
    bool RemoveBoosterFuel(float fuel);
    void TriggerExecuted(TriggerInLevel& trigger) override;
    bool IsBikeAfterGameOver() const override;
    void TriggerAreaEnter(TriggerAreaInLevel& area) override;
    void TriggerAreaExit(TriggerAreaInLevel& area) override;

    // --- read-only ---
    float Velocity() const;
    engine::Vec2 VelocityVector() const;
    float BoosterFuel() const { return boosterFuel; }
    float SlopeInDegrees() const;
    bool IsTouchingGround() const;
    // Gives the plain limit without the boost multiplier: with the defaults it returns 35, not 35
    // * 1.1 = 38.5.
    float GetMaxVelocity() const { return maxVelocity; }
    engine::Vec2 Forward() const;

    std::type_index GetStateType() const override;
    // Ownership moves both ways: the caller gives up an old snapshot, which may be null, and
    // receives one to keep. Passing a used one in allows its memory to be filled again instead of
    // allocating for each recorded moment.
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;

    void Awake() override;
    void FixedUpdate() override;

private:
    void handleWheelTouches(float dt);
    void frontWheelPopped(bool popped);
    void backWheelPopped(bool popped);
    void handleRotationHelp();
    void handleChargedStart(float dt);
    void handleBraking(float dt);
    void handleBooster(float dt);
    void detectStunts(float dt);
    void handleParticles();
    void stunt(Stunt which, float reward);

    // No layer has a negative index, so -1 stands for a layer that has not been looked up.
    int spikesLayer_ = -1;
    float swingArmAngle_ = -1000.0f;
    OnItemCollected onItemCollected_;
    OnStartSlowMotion onStartSlowMotion_;
    OnEndSlowMotion onEndSlowMotion_;
    OnTrigger onCheckpointReached_;
    OnStuntDelegate onStunt_;
    OnTrigger onCameraOffsetChanged_;
    OnTrigger onCameraZoomOffsetChanged_;
};

}  // namespace Trelvex
