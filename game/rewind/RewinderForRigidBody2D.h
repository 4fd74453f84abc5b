#pragma once
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Math.h"
#include "game/rewind/Rewinder.h"

namespace Trelvex {

// Records a rigid body's motion; its position is recorded by a transform rewinder on the same
// object.
class RewinderForRigidBody2D final : public Rewinder {
public:
    class RewinderRigidBody2DState final : public RewindState {
    public:
        engine::Vec2 Velocity;
        float Inertia = 0.0f;
        float Rotation = 0.0f;         // degrees
        float AngularVelocity = 0.0f;  // degrees per second
        bool Simulated = false;
        bool IsKinematic = false;
        std::string ToString() const override;
        bool Equals(const RewindState& other) const override;
    };

    bool RecordInertia = false;
    bool RecordRotation = false;

    void Init(RewindRecordPools& pools) override;
    engine::Rigidbody2D* affectedRigidbody() const { return affectedRigidbody_.get(); }

protected:
    std::type_index getStateType() const override { return typeid(RewinderRigidBody2DState); }
    std::unique_ptr<RewindState> getState(std::unique_ptr<RewindState> existingState) override;
    void setState(const RewindState* state) override;

private:
    engine::Handle<engine::Rigidbody2D> affectedRigidbody_;
};

}  // namespace Trelvex
