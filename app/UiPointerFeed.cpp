#include "UiPointerFeed.h"

#include "engine/input/InputState.h"
#include "engine/render/OrthoProjection.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace Trelvex {

void UiPointerFeed::Update() {
    const int height = renderer_.height();
    for (const engine::Touch& touch : input_.touches()) {
        const int id = static_cast<int>(touch.id);
        const engine::Vec2 screen = engine::pixelToScreen(touch.position, height);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                events_.pointerDown(id, screen);
                break;
            case engine::TouchPhase::Moved:
                events_.pointerMove(id, screen);
                break;
            case engine::TouchPhase::Stationary:
                break;
            case engine::TouchPhase::Ended:
                events_.pointerUp(id, screen);
                break;
            case engine::TouchPhase::Canceled:
                events_.pointerCancel(id);
                break;
        }
    }
}

}  // namespace Trelvex
