#pragma once
#include "engine/scene/Component.h"

namespace engine {
class EventSystem;
class InputState;
}  // namespace engine

namespace Trelvex {

// Hands the frame's touches (the mouse is one of them) to the UI's event system; both speak
// screen pixels.
void feedTouchesToUi(const engine::InputState& input, engine::EventSystem& events);

// The same, as a component that does it every frame, with the typed text and edit keys for a
// text field being edited.
class UiPointerFeed final : public engine::Component {
public:
    UiPointerFeed(const engine::InputState& input, engine::EventSystem& events)
        : input_(input), events_(events) {}

    void Update() override;

private:
    const engine::InputState& input_;
    engine::EventSystem& events_;
};

}  // namespace Trelvex
