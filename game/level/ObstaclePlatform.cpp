/*
 * Moves a platform in a straight line from where it starts to EndPosition, either by giving a
 * physics body a velocity or by stepping its transform. Start fixes the directions and removes the
 * body when the transform does the moving. Update then advances or steers the platform and checks
 * for arrival, while FixedUpdate writes the stepped position. In physics mode targetPosition keeps
 * the starting point; in transform mode it is the moving position.
 */
#include <cmath>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/level/Obstacles.h"
#include "game/rewind/RewinderForRigidBody2D.h"

namespace Trelvex {

void ObstaclePlatform::Start() {
    const engine::Vec3 start = transform().localPosition();
    targetPosition = start;
    // The signs are fixed once and later choose the comparison for each axis in arrived. An axis
    // with no distance to cover counts as positive.
    movementDirectionX = start.x > EndPosition.x ? -1.0f : 1.0f;
    movementDirectionY = start.y > EndPosition.y ? -1.0f : 1.0f;
    // Overwrites the configured depth, so the platform moves only in x and y.
    EndPosition.z = start.z;
    if (!PhysicsBasedMovement && RigidBody) {
        // Moved by its transform: a body would only fight the placement.
        engine::GameObject& owner = RigidBody->gameObject();
        // The rewinder goes before the body it serves. Resetting the handle afterwards makes the
        // later RigidBody checks take the transform path.
        if (auto* rewinder = owner.getComponent<RewinderForRigidBody2D>()) {
            world().destroy(*rewinder);
        }
        world().destroy(*RigidBody);
        RigidBody.reset();
    }
}

engine::Vec3 ObstaclePlatform::referencePoint() const {
    engine::Vec3 bodyLocal;
    // A body on this same object is left out, because its local position is already the platform's
    // own and would count twice.
    if (RigidBody && &RigidBody->gameObject() != &gameObject()) {
        bodyLocal = RigidBody->gameObject().transform().localPosition();
    }
    return bodyLocal + transform().localPosition() + engine::Vec3{0.0f, 1.5f, 0.0f};
}

bool ObstaclePlatform::arrived(engine::Vec3 point) const {
    const float dx = EndPosition.x - point.x;
    const float dy = EndPosition.y - point.y;
    const bool x = movementDirectionX > 0.0f ? dx < 0.1f : dx > 0.1f;
    const bool y = movementDirectionY > 0.0f ? dy < 0.1f : dy > 0.1f;
    return x && y;
}

void ObstaclePlatform::moveFollower() {
    if (PhysicsFollowerCtn && RigidBody) {
        PhysicsFollowerCtn->transform().setLocalPosition(
            RigidBody->gameObject().transform().localPosition());
    }
}

void ObstaclePlatform::Update() {
    if (!isActive || !delayPassed()) {
        return;
    }
    if (!hasBeenActivated) {
        hasBeenActivated = true;
        isMoving = true;
    }
    if (isMoving) {
        if (PhysicsBasedMovement && RigidBody) {
            // The start point does not advance here, so direction and speed stay constant for the
            // whole trip. A way of (3, 4) with Speed 10 gives a velocity of (6, 8); a way of
            // almost no length gives zero instead of a division by zero.
            const engine::Vec3 way = EndPosition - targetPosition;
            const float length = way.length();
            const engine::Vec3 v = length < 0.00001f ? engine::Vec3{} : way * (Speed / length);
            RigidBody->setVelocity(v.xy());
            moveFollower();
            if (arrived(referencePoint())) {
                isMoving = false;
                RigidBody->setVelocity({});
                // Works out how far the reference point lies from the body, then places the body
                // so that the point lands on EndPosition. With a child body, the platform at (2,
                // 0) and the end at (10, 5), the offset is (2, 1.5) and the body goes to (8, 3.5).
                const engine::Vec3 offset =
                    referencePoint() - RigidBody->transform().localPosition();
                RigidBody->transform().setLocalPosition(EndPosition - offset);
                RigidBody->syncFromTransform();
                moveFollower();
            }
        } else {
            const engine::Vec3 way = EndPosition - targetPosition;
            const float length = way.length();
            const float step = Speed * time().deltaTime();
            // Takes the end itself once the rest fits into one step, which prevents overshooting.
            // With 10 units left, Speed 2 and a frame of 0.5 seconds, the step is 1, a tenth of
            // the way.
            targetPosition = length <= step || length < 0.00001f
                                 ? EndPosition
                                 : targetPosition + way * (step / length);
            if (arrived(targetPosition)) {
                isMoving = false;
                // Written here because FixedUpdate stops placing the platform as soon as isMoving
                // is false.
                transform().setLocalPosition(EndPosition);
            }
        }
    }
    if (deactivationExpired()) {
        isActive = false;
        isMoving = false;
        if (VanishAfterAutoDeactivation) {
            disableBoxColliders();
            gameObject().setActive(false);
        }
    }
}

void ObstaclePlatform::FixedUpdate() {
    if (isMoving && !PhysicsBasedMovement) {
        transform().setLocalPosition(targetPosition);
    }
}

std::type_index ObstaclePlatform::GetStateType() const {
    return typeid(RewindableObstaclePlatformRecord);
}

std::unique_ptr<RewindState> ObstaclePlatform::RewindGetState(
    std::unique_ptr<RewindState> existing) {
    auto r = reuseRewindState<RewindableObstaclePlatformRecord>(std::move(existing));
    r->Timers.read(*this);
    r->IsMoving = isMoving;
    r->TargetPosition = targetPosition;
    return r;
}

void ObstaclePlatform::RewindSetState(const RewindState& state) {
    const auto* r = dynamic_cast<const RewindableObstaclePlatformRecord*>(&state);
    if (r == nullptr) {
        return;
    }
    // The running delay must be read before the timers are written, since that overwrites it;
    // restoredObstacleDelay needs both values and the configured Delay.
    const float current = delayTimer;
    r->Timers.write(*this);
    delayTimer = restoredObstacleDelay(r->Timers.DelayTimer, current, Delay);
    isMoving = r->IsMoving;
    targetPosition = r->TargetPosition;
}

}  // namespace Trelvex
