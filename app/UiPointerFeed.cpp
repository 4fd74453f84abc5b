/*
 * Turns each touch of the frame into at most one pointer call on the event system, chosen by the
 * touch's phase. The component's Update only forwards to the free function, so code without the
 * component can call that directly.
 */
#include "UiPointerFeed.h"

#include "engine/input/InputState.h"
#include "engine/ui/EventSystem.h"

namespace Trelvex {

void UiPointerFeed::Update() {
    feedTouchesToUi(input_, events_);
}

void feedTouchesToUi(const engine::InputState& input, engine::EventSystem& events) {
    for (const engine::Touch& touch : input.touches()) {
        const int id = static_cast<int>(touch.id);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                events.pointerDown(id, touch.position);
                break;
            case engine::TouchPhase::Moved:
                events.pointerMove(id, touch.position);
                break;
            // A finger that has not moved gives the UI nothing new, so no call is made.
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
