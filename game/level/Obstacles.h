/*
 * Declares six concrete obstacles on top of TimedObstacle, which supplies the activation, the
 * delay, the countdown and the handle to the body. Each class keeps its live state in plain fields
 * and pairs them with a nested record, which embeds ObstacleTimers for the shared fields and adds
 * what that kind has to put back itself. The three rewind overrides tie the two together: one
 * names the record type, one hands out a record and one takes a record back. The platform and the
 * rotator also override FixedUpdate, so their work is split between the frame and the physics
 * step.
 */
#pragma once
#include <optional>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/platform/Random.h"
#include "game/level/TimedObstacle.h"

namespace Trelvex {

// A body that is thrown or pushed: simulated from its action on, with a start impulse, a spin
// and an optional force every frame.
class ObstacleForce final : public TimedObstacle {
public:
    class RewindableObstacleForceRecord final : public RewindState {
    public:
        // Optional, so that a record can say it holds no follower position at all, which a plain
        // vector of zeros could not express.
        std::optional<engine::Vec3> PhysicsFollowerCtnLocalPosition;
        // Carries the five TimedObstacle fields through ObstacleTimers::read and write, so a new
        // shared field is added there and not in each record.
        ObstacleTimers Timers;
        bool IsMoving = false;
        std::string ToString() const override;
    };

    engine::Vec2 StartForce;
    // An impulse changes the velocity at once, while a force acts over the time step: on a mass of
    // 2, an impulse of 10 adds a speed of 5, but a force of 10 over 0.02 s adds only 0.1. The
    // start and the continuous values are therefore on different scales.
    engine::ForceMode StartForceMode = engine::ForceMode::Impulse;
    engine::Vec2 StartForcePosition;
    // Both bounds default to 0, a range with no spin in it.
    float AngularVelocityMin = 0.0f;
    float AngularVelocityMax = 0.0f;
    engine::Vec2 ContinuousForce;
    engine::ForceMode ContinuousForceMode = engine::ForceMode::Force;
    engine::Vec2 ContinuousForcePosition;
    engine::Handle<engine::GameObject> PhysicsFollowerCtn;
    bool AutoStart = false;
    // Chooses between freezing and vanishing when the countdown ends. The round and square
    // obstacles have no such switch.
    bool VanishAfterAutoDeactivation = false;
    // Mirrored by IsMoving in the record. A field that changes during play needs such a
    // counterpart, or a rewind leaves it at its later value.
    bool isMoving = false;

    void Start() override;
    void Update() override;

    std::type_index GetStateType() const override;
    // Takes ownership of an earlier record, which the caller must not use afterwards, and gives
    // ownership of the result back.
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;

private:
    // One generator for each obstacle, so its draws do not advance another's sequence. The record
    // does not hold it, so a rewind does not take the sequence back.
    engine::Random random_;
};

// A plank held by a disabled hinge: the action lets it swing down.
class ObstacleHinge final : public TimedObstacle {
public:
    class RewindableObstacleHingeRecord final : public RewindState {
    public:
        ObstacleTimers Timers;
        // The enabled flags belong to the joint and the collider rather than to the obstacle's own
        // fields, so the timers alone would not bring them back.
        bool HingeJointEnabled = false;
        bool BoxColliderEnabled = false;
        std::string ToString() const override;
    };

    engine::Handle<engine::HingeJoint2D> HingeJoint;
    bool VanishAfterAutoDeactivation = false;

    void Start() override;
    void Update() override;

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;
};

// A platform that slides to `EndPosition`, by its transform or by its body's velocity.
class ObstaclePlatform final : public TimedObstacle {
public:
    class RewindableObstaclePlatformRecord final : public RewindState {
    public:
        ObstacleTimers Timers;
        bool IsMoving = false;
        // The target is recorded beside the moving flag, but the two movement directions are not:
        // they exist only on the platform.
        engine::Vec3 TargetPosition;
    };

    float Speed = 6.0f;
    engine::Vec3 EndPosition;
    bool PhysicsBasedMovement = false;
    engine::Handle<engine::GameObject> PhysicsFollowerCtn;
    bool VanishAfterAutoDeactivation = false;
    bool isMoving = false;
    engine::Vec3 targetPosition;
    float movementDirectionX = 1.0f;
    float movementDirectionY = 1.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;

private:
    engine::Vec3 referencePoint() const;
    bool arrived(engine::Vec3 point) const;
    void moveFollower();
};

// A gate that turns from `StartRotation` to `EndRotation`.
class ObstacleRotator final : public TimedObstacle {
public:
    class RewindableObstacleRotatorRecord final : public RewindState {
    public:
        ObstacleTimers Timers;
        bool RotationIsRunnig = false;
        // Holds the target angle of the turn; the direction is not part of the record.
        float TargetRotation = 0.0f;
    };

    float RotationSpeed = 360.0f;
    float StartRotation = 0.0f;
    float EndRotation = 45.0f;
    bool VanishAfterAutoDeactivation = false;
    float rotationDirection = 1.0f;
    bool rotationIsRunnig = false;
    float targetRotation = 0.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;
};

// A ball that starts to roll or fall; it always vanishes at the end.
class ObstacleRound final : public TimedObstacle {
public:
    class RewindableObstacleRoundRecord final : public RewindState {
    public:
        ObstacleTimers Timers;
        bool CircleColliderEnabled = false;
        std::string ToString() const override;
    };

    bool AutoActiveAtStart = false;

    // Replaces the base default of 6 seconds. It is assigned in the body because a constructor's
    // initialiser list cannot name a base class member. A value assigned after construction still
    // wins.
    ObstacleRound() { AutoDeactivationTime = 15.0f; }
    void Start() override;
    void Update() override;

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;
};

// A block that starts to fall; it vanishes at the end and tumbles away from a blast.
class ObstacleSquare final : public TimedObstacle, public IExplosionReceiver {
public:
    class RewindableObstacleSquareRecord final : public RewindState {
    public:
        ObstacleTimers Timers;
        bool IsBoxColliderEnabled = false;
    };

    engine::Handle<engine::GameObject> EndA;
    engine::Handle<engine::GameObject> EndB;

    // Shortens the base default from 6 seconds to 4, in the same way as ObstacleRound.
    ObstacleSquare() { AutoDeactivationTime = 4.0f; }
    void Start() override;
    void Update() override;

    // Reaches the block through IExplosionReceiver, a base separate from TimedObstacle, so a blast
    // does not go through Activate.
    void ExplosionAt(engine::Vec2 position, engine::Vec2 direction, float force) override;
    engine::Vec2 GetCenterForExplosion() const override;

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;
};

}  // namespace Trelvex
