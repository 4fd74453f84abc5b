/*
 * Turns script events into touches on the buttons visible at that moment, or into screenshot
 * requests. A button is looked up by its name and its index among the visible matches. A click
 * sends down and up at once, while a hold keeps its touch id in held_ from Down until Up, so that
 * the release ends the same touch. What cannot be carried out is told to onFailure, if one is set.
 */
#include "game/core/ScriptedPresses.h"

#include <cstdio>

#include "engine/input/InputState.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/UiQuery.h"

namespace Trelvex {

ScriptedPresses::ScriptedPresses(engine::World& world, engine::InputState& input,
                                 engine::RenderSystem* render,
                                 std::function<void(const std::string&)> onFailure)
    : world_(world), input_(input), render_(render), onFailure_(std::move(onFailure)) {}

void ScriptedPresses::handle(const engine::InputEvent& event) {
    if (event.type == engine::InputEvent::Type::Press) {
        press(event);
    } else if (event.type == engine::InputEvent::Type::Screenshot) {
        if (render_ != nullptr) {
            render_->requestScreenshot(event.name);
        } else if (onFailure_) {
            onFailure_("screenshot \"" + event.name + "\": this run draws nothing");
        }
    }
}

void ScriptedPresses::press(const engine::InputEvent& event) {
    using Phase = engine::InputEvent::PressPhase;
    // The index is part of the key, as in "Play#0" and "Play#1", so two buttons that share a name
    // can be held at once.
    const std::string key = event.name + "#" + std::to_string(event.index);
    const std::vector<engine::VisibleButton> buttons =
        engine::findVisibleButtons(world_, event.name);
    // The index counts from 0: with two matches, 0 and 1 are found and 2 is not.
    if (event.index >= static_cast<int>(buttons.size())) {
        if (event.pressPhase == Phase::Up) {
            // A held button that went away (its screen closed) is let go where it was.
            if (auto it = held_.find(key); it != held_.end()) {
                // There is no centre left to release at, so the touch is cancelled by its id
                // alone, and this does not count as a failure.
                input_.touchCancel(it->second);
                held_.erase(it);
                return;
            }
        }
        char at[32];
        std::snprintf(at, sizeof at, "%.2f", event.time);
        std::string why = "no visible button \"" + event.name + "\"";
        if (event.index > 0) {
            why += " number " + std::to_string(event.index) + " (" +
                   std::to_string(buttons.size()) + " visible)";
        }
        if (onFailure_) {
            onFailure_(why + " at t=" + at + " s");
        }
        return;
    }
    const engine::Vec2 c = buttons[static_cast<size_t>(event.index)].center;
    switch (event.pressPhase) {
        case Phase::Click: {
            const int64_t id = nextTouchId_++;
            // Down and up in one frame: the input layer reports the release in the next one.
            input_.touchDown(id, c.x, c.y);
            input_.touchUp(id, c.x, c.y);
            break;
        }
        case Phase::Down: {
            const int64_t id = nextTouchId_++;
            held_[key] = id;
            input_.touchDown(id, c.x, c.y);
            break;
        }
        case Phase::Up: {
            auto it = held_.find(key);
            if (it == held_.end()) {
                if (onFailure_) {
                    onFailure_("button \"" + event.name + "\" released without a press");
                }
                return;
            }
            // The release lands on the button's centre as it is now, which differs from the place
            // of the press if the button has moved.
            input_.touchUp(it->second, c.x, c.y);
            held_.erase(it);
            break;
        }
    }
}

}  // namespace Trelvex
