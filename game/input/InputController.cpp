/*
 * Maps screen touches to world positions for the registered receivers, and answers which UI
 * element lies at a world position. Update does the first by pushing a growing list of touches to
 * the receivers; GetFirstUiAtWorldPos does the second by going back from world to screen and
 * raycasting the UI. Both use the same camera, so a position handed out by Update can be passed
 * straight to the lookup.
 */
#include "game/input/InputController.h"

#include <algorithm>
#include <cctype>

#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace Trelvex {

bool isHitArea(const engine::GameObject& object) {
    static constexpr std::string_view kHitArea = "hitarea";
    // The sizes are compared first because std::equal takes its length from the name alone. The
    // cast is needed because std::tolower is undefined for negative char values.
    const std::string& name = object.name();
    return name.size() == kHitArea.size() &&
           std::equal(name.begin(), name.end(), kHitArea.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

engine::Camera* InputController::camera() const {
    if (engine::Camera* own = Camera.get()) {
        return own;
    }
    // A search that found nothing is repeated on the next call, so a camera created later is still
    // picked up.
    if (!foundCamera_) {
        foundCamera_.reset(world().findObjectOfType<engine::Camera>());
    }
    return foundCamera_.get();
}

engine::EventSystem* InputController::eventSystem() const {
    if (engine::EventSystem* own = events.get()) {
        return own;
    }
    if (!foundEvents_) {
        foundEvents_.reset(world().findObjectOfType<engine::EventSystem>());
    }
    return foundEvents_.get();
}

engine::GameObject* InputController::GetFirstUiAtWorldPos(engine::Vec2 worldPos) const {
    engine::EventSystem* system = eventSystem();
    engine::Camera* cam = camera();
    if (system == nullptr || cam == nullptr) {
        return nullptr;
    }
    const engine::Vec3 screen = cam->worldToScreen({worldPos.x, worldPos.y, 0.0f});
    for (const engine::UiHit& hit : system->raycastAll({screen.x, screen.y})) {
        engine::GameObject* element = hit.object;
        if (element == nullptr) {
            continue;
        }
        // Done before the mask test, so it is the parent's layer that decides and not the hit
        // area's own.
        if (isHitArea(*element) && element->parent() != nullptr) {
            element = element->parent();
        }
        if ((touchInputMask & engine::LayerRegistry::bit(element->layer())) != 0) {
            return element;
        }
    }
    return nullptr;
}

void InputController::Update() {
    if (input_ == nullptr || input_->touchCount() == 0) {
        return;
    }
    engine::Camera* cam = camera();
    std::vector<TouchData> touches;
    touches.reserve(input_->touches().size());
    int index = 0;
    for (const engine::Touch& touch : input_->touches()) {
        TouchData data;
        if (cam != nullptr) {
            const engine::Vec3 world = cam->screenToWorld({touch.position.x, touch.position.y, 0});
            data.TouchPos2D = {world.x, world.y};
        } else {
            // Without a camera the receivers get raw screen coordinates.
            data.TouchPos2D = touch.position;
        }
        data.TouchState = touchStateFromPhase(touch.phase);
        // The index is the place in this frame's list, not a lasting finger id.
        data.TouchIndex = index++;
        touches.push_back(data);
        // Receivers may register more receivers; a copy of the list keeps this pass stable.
        const std::vector<I2dInputReceiver*> receivers = inputReceivers_;
        // Runs inside the touch loop on purpose: with two fingers down, receivers see one touch
        // and then both.
        for (I2dInputReceiver* receiver : receivers) {
            receiver->receiveInput2D(touches);
        }
    }
}

}  // namespace Trelvex
