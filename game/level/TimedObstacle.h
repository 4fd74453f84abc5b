#pragma once
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "game/level/TriggerReceivers.h"
#include "game/rewind/IRewindable.h"

namespace Trelvex {

// The life cycle every timed obstacle shares: idle until a trigger (or an area entry) activates
// it, a delay in real time, the one-time action, then a countdown in game time after which it
// freezes or vanishes so nothing keeps moving behind the rider. Members add what "alive" means.
class TimedObstacle : public engine::Component,
                      public ITriggerInLevelReceiver,
                      public ITriggerAreaInLevelReceiver,
                      public IRewindable {
public:
    // --- scene settings ---
    float Delay = 0.0f;
    bool AutoDeactivation = true;
    float AutoDeactivationTime = 6.0f;
    engine::Handle<engine::Rigidbody2D> RigidBody;

    // --- state ---
    float delayTimer = 0.0f;
    bool isActive = false;
    bool hasBeenActivated = false;
    bool autoDeactivationTimerIsRunnig = false;
    float autoDeactivationTimer = 0.0f;

    // Starts the delay and the deactivation countdown; a second activation restarts both but
    // never repeats the one-time action.
    void Activate();

    void TriggerExecuted(TriggerInLevel&) override { Activate(); }
    void TriggerAreaEnter(TriggerAreaInLevel&) override { Activate(); }
    void TriggerAreaExit(TriggerAreaInLevel&) override {}

    void Awake() override;

protected:
    // The delay's part of a frame: runs on real time, so slow motion does not stretch it and a
    // frozen game holds it. True once it has passed (the timer then stays at 0).
    bool delayPassed();
    // The countdown's part of a frame, on game time; true in the frame it runs out.
    bool deactivationExpired();
    // Switches every box collider on this object and below off (a vanished obstacle).
    void disableBoxColliders();
    engine::Rigidbody2D* body() const { return RigidBody.get(); }
};

// The shared fields of the records, in the order most records list them.
struct ObstacleTimers {
    float DelayTimer = 0.0f;
    bool IsActive = false;
    bool HasBeenActivated = false;
    bool AutoDeactivationTimerIsRunnig = false;
    float AutoDeactivationTimer = 0.0f;

    void read(const TimedObstacle& o);
    void write(TimedObstacle& o) const;
};

// A delay that is not a number (a record taken while time stood still) restarts the delay.
float restoredObstacleDelay(float recorded, float current, float delay);

}  // namespace Trelvex
