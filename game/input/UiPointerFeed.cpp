/*
 * Passes the frame's input on to the UI's event system. Touches go first, as pointer events; typed
 * text and edit keys follow if a text field is being edited after that.
 */
#include "game/input/UiPointerFeed.h"

#include "engine/input/InputState.h"
#include "engine/ui/EventSystem.h"

namespace Trelvex {

void UiPointerFeed::Update() {
    // Touches come before the editing check, so the check sees the state they leave behind.
    feedTouchesToUi(input_, events_);
    // While a text field is being edited, typed text and the edit keys belong to it.
    if (!events_.isEditingText()) {
        return;
    }
    // Text goes in ahead of the edit keys, so letters typed in the same frame as Return arrive
    // before Enter does.
    if (!input_.text().empty()) {
        events_.textInput(input_.text());
    }
    if (input_.keyPressed(engine::Key::Backspace)) {
        events_.editKey(engine::EditKey::Backspace);
    }
    if (input_.keyPressed(engine::Key::Return)) {
        events_.editKey(engine::EditKey::Enter);
    }
    if (input_.keyPressed(engine::Key::Escape)) {
        events_.editKey(engine::EditKey::Escape);
    }
}

void feedTouchesToUi(const engine::InputState& input, engine::EventSystem& events) {
    for (const engine::Touch& touch : input.touches()) {
        // The same id goes with down, move, up and cancel, which ties the events of one finger
        // together.
        const int id = static_cast<int>(touch.id);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                events.pointerDown(id, touch.position);
                break;
            case engine::TouchPhase::Moved:
                events.pointerMove(id, touch.position);
                break;
            case engine::TouchPhase::Stationary:
                break;
            case engine::TouchPhase::Ended:
                events.pointerUp(id, touch.position);
                break;
            case engine::TouchPhase::Canceled:
                events.pointerCancel(id);
                break;
        }
    }
}

}  // namespace Trelvex
