#pragma once
#include "engine/scene/Component.h"

namespace engine {
class EventSystem;
class InputState;
class IRenderer;
}  // namespace engine

namespace Trelvex {

// Hands the frame's touches (the mouse is one of them) to the UI's event system, turning
// window pixels (y down) into the UI's screen pixels (y up).
class UiPointerFeed final : public engine::Component {
public:
    UiPointerFeed(const engine::InputState& input, engine::EventSystem& events,
                  engine::IRenderer& renderer)
        : input_(input), events_(events), renderer_(renderer) {}

    void Update() override;

private:
    const engine::InputState& input_;
    engine::EventSystem& events_;
    engine::IRenderer& renderer_;
};

}  // namespace Trelvex
