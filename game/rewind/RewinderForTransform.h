#pragma once
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Math.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformChainStamp.h"
#include "game/rewind/Rewinder.h"

namespace Trelvex {

// Records an object's placement and whether it is switched on.
class RewinderForTransform final : public Rewinder {
public:
    // Shared with the records of other kinds that keep a placement.
    class TransformData final {
    public:
        engine::Vec3 position;
        engine::Quat rotation;
        engine::Vec3 localPosition;
        engine::Vec3 localScale{1.0f, 1.0f, 1.0f};
        engine::Quat localRotation;
        engine::Handle<engine::Transform> parent;  // only when the parent is recorded
        bool sameAs(const TransformData& other) const;
    };

    class RewinderTransformState final : public RewindState {
    public:
        bool IsActive = false;
        TransformData Data;
        std::string ToString() const override;
        bool Equals(const RewindState& other) const override;
    };

    bool recordActiveSelf = true;
    bool recordTransformParent = false;

    void Init(RewindRecordPools& pools) override;
    engine::Transform* affectedTransform() const { return affectedTransform_; }

protected:
    std::type_index getStateType() const override { return typeid(RewinderTransformState); }
    std::unique_ptr<RewindState> getState(std::unique_ptr<RewindState> existingState) override;
    void setState(const RewindState* state) override;
    bool unchangedSinceLastState() const override;

private:
    engine::Transform* affectedTransform_ = nullptr;
    // The bodies that follow this object, found at the first restore: scrubbing restores
    // every frame and must not allocate.
    std::vector<engine::Handle<engine::Rigidbody2D>> bodies_;
    bool bodiesFound_ = false;
    // The placement chain and switch as the last getState read them.
    engine::TransformChainStamp readChain_;
    bool readActive_ = false;
};

}  // namespace Trelvex
