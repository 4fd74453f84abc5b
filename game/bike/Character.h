#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorSprite.h"
#include "engine/scene/Component.h"
#include "game/bike/GameOverDetector.h"
#include "game/bike/GameOverTrigger.h"
#include "game/bike/PoseMemory.h"
#include "game/data/PlayerDecoration.h"
#include "game/level/ICameraman2DObject.h"
#include "game/rewind/IRewindable.h"

namespace Trelvex {

class Bike;
class PlayerDecorationInfos;

// The rider: six limbs on hinges, held to the bike's frame by five joints while riding. Let go
// after a crash, it tumbles as a ragdoll with collisions. Limbs are found by name under the
// rider's object (docs/bike.md).
class Character final : public engine::Component, public ICameraman2DObject, public IRewindable {
public:
    enum class Tilt { None = 0, Left = 1, Right = 2 };
    enum Limb { HeadLimb, TorsoLimb, UpperArmLimb, LowerArmLimb, UpperLegLimb, LowerLegLimb };
    static constexpr int kLimbs = 6;

    class RewindableCharacterState final : public RewindState {
    public:
        bool ConnectedToBike = false;
        Tilt tilt = Tilt::None;
        bool GameOverTriggered = false;
        bool GameOverTriggerIsTouching = false;
        std::string ToString() const override;
    };
    static constexpr std::array<const char*, kLimbs> kLimbNames = {
        "Head", "Torso", "UpperArm", "LowerArm", "UpperLeg", "LowerLeg"};

    OnGameOverDetected onGameOverDetected;
    bool GameOverTriggered = false;
    bool isConnectedToBike = false;
    Tilt currentTilt = Tilt::None;

    std::array<engine::GameObject*, kLimbs> limbs{};
    std::array<engine::Rigidbody2D*, kLimbs> bodies{};
    engine::HingeJoint2D* HeadJoint = nullptr;
    engine::HingeJoint2D* UpperArmJoint = nullptr;
    engine::HingeJoint2D* LowerArmJoint = nullptr;
    engine::HingeJoint2D* UpperLegJoint = nullptr;
    engine::HingeJoint2D* LowerLegJoint = nullptr;
    engine::HingeJoint2D* ArmConnectionJoint = nullptr;
    engine::HingeJoint2D* LegConnectionJoint = nullptr;
    engine::DistanceJoint2D* TorsoConnectionJointHip = nullptr;
    engine::DistanceJoint2D* TorsoConnectionJointChest = nullptr;
    engine::SpringJoint2D* SpringConnectionJointChest = nullptr;
    GameOverTrigger* gameOverTrigger = nullptr;
    engine::SpriteRenderer* HeadRenderer = nullptr;
    std::vector<std::shared_ptr<const engine::VectorSprite>> HeadSprites;
    std::shared_ptr<const engine::VectorSprite> HeadSpriteNoHelmet;
    // The suit of each bike (index id - 1), one picture per limb (none for the head).
    std::vector<std::array<std::shared_ptr<const engine::VectorSprite>, kLimbs>> SuitSprites;
    engine::GameObject* DecoHatCtn = nullptr;
    // Where the hat mount sits on the head in the rest pose (the ghost's still rider uses it).
    engine::Vec3 HatMountAtRest;
    // The hat catalogue; none: the rider wears no hat.
    std::shared_ptr<const PlayerDecorationInfos> decorationInfos;
    static constexpr int HAT_SORTING_ORDER = 18;  // over the head (17)

    std::array<TransformMemory, kLimbs> memory{};
    std::array<RigidbodyMemory, kLimbs> memoryRB{};
    std::array<float, kLimbs> bodyMass{-1, -1, -1, -1, -1, -1};
    float TorsoLinearDrag = -1.0f;
    float TorsoAngularDrag = -1.0f;

    void TiltLeft();
    void TiltRight();
    void StopTilt();
    void ConnectToBike(Bike* bike);
    void DisconnectFromBike(bool enableCollisions);
    void EnablePhysics(Bike* bike);
    void DisablePhysics();
    void Reset(engine::Vec3 position, Bike* bike);
    // The head of bike `charNr` (its helmet), or the bare head under the hats of the list.
    void SetCharNrAndDecos(int charNr, const std::vector<PlayerDecoration>& decorations);

    engine::GameObject* GetTorso() const override { return limbs[TorsoLimb]; }
    engine::Vec2 VelocityVector() const override;
    float Velocity() const override { return VelocityVector().length(); }
    float DistanceToGround() const override;
    bool IsActiveInScene() const override;

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    // Fixed-size lists: a rewind reconnects the rider on every scrub frame and must not allocate.
    std::array<engine::Joint2D*, 5> connectionJoints() const;
    std::array<engine::Joint2D*, 5> limbJoints() const;
    void enableCollision();
    void disableCollision();
    void recallMemory();
    void setSpringAnchor(engine::Vec2 anchor);
    void seatHat();

    // The head's turn against the torso in the rest pose, degrees.
    float headToTorsoAtRest_ = 0.0f;
};

}  // namespace Trelvex
