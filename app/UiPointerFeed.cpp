#include "UiPointerFeed.h"

#include "engine/input/InputState.h"
#include "engine/ui/EventSystem.h"

namespace Trelvex {

void UiPointerFeed::Update() {
    for (const engine::Touch& touch : input_.touches()) {
        const int id = static_cast<int>(touch.id);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                events_.pointerDown(id, touch.position);
                break;
            case engine::TouchPhase::Moved:
                events_.pointerMove(id, touch.position);
                break;
            case engine::TouchPhase::Stationary:
                break;
            case engine::TouchPhase::Ended:
                events_.pointerUp(id, touch.position);
                break;
            case engine::TouchPhase::Canceled:
                events_.pointerCancel(id);
                break;
        }
    }
}

}  // namespace Trelvex
