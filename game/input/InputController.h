#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "game/input/TouchData.h"

namespace engine {
class Camera;
class EventSystem;
class GameObject;
class InputState;
}  // namespace engine

namespace Trelvex {

// The touch layer of the ride: every frame in which a finger is on the screen it turns the
// frame's touches into world positions and hands them to its receivers. With n fingers the
// receivers are called n times, with the first 1, 2 … n touches; the last call carries all of
// them, so a receiver that starts each call afresh ends the frame with every finger counted.
class InputController final : public engine::Component {
public:
    explicit InputController(const engine::InputState* input) : input_(input) {}

    // Layers of the UI elements that GetFirstUiAtWorldPos may return (all by default).
    uint32_t touchInputMask = 0xFFFFFFFFu;
    // The camera whose screen maps to the world for touches; found in the world when unset.
    engine::Handle<engine::Camera> Camera;
    // The UI's event system; found in the world when unset.
    engine::Handle<engine::EventSystem> events;

    // Not owned. Added twice, a receiver is called twice.
    void addInputReceiver(I2dInputReceiver* receiver) { inputReceivers_.push_back(receiver); }
    // For receivers that go away before the touch layer does.
    void removeInputReceiver(I2dInputReceiver* receiver) { std::erase(inputReceivers_, receiver); }
    const std::vector<I2dInputReceiver*>& inputReceivers() const { return inputReceivers_; }

    // The first UI element at a world position, nearest first; a child named "hitarea" (any
    // letter case) stands for its parent. Null when nothing on a layer of the mask is there.
    engine::GameObject* GetFirstUiAtWorldPos(engine::Vec2 worldPos) const;
    engine::GameObject* GetFirstUiAtWorldPos(engine::Vec3 worldPos) const {
        return GetFirstUiAtWorldPos(engine::Vec2{worldPos.x, worldPos.y});
    }

    // The camera touches are mapped through (null when the world has none).
    engine::Camera* camera() const;

    void Update() override;

private:
    engine::EventSystem* eventSystem() const;
    // Found once when not given, then kept.
    mutable engine::Handle<engine::Camera> foundCamera_;
    mutable engine::Handle<engine::EventSystem> foundEvents_;

    const engine::InputState* input_;
    std::vector<I2dInputReceiver*> inputReceivers_;
};

// True for "hitarea" in any letter case: an invisible enlargement of its parent's touch area.
bool isHitArea(const engine::GameObject& object);

}  // namespace Trelvex
