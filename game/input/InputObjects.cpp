/*
 * Builds the scene objects that the ride controls and menu navigation work with, and returns
 * pointers to them; without a canvas the highlight pointer stays null and the other two are still
 * made.
 */
#include "game/input/InputObjects.h"

#include "engine/scene/World.h"
#include "engine/ui/AllowOverlap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/AccelerationInput.h"
#include "game/input/InputController.h"
#include "game/input/MainControls.h"

namespace Trelvex {

InputObjects createInputObjects(engine::World& world, const engine::InputState* input,
                                engine::GameObject* canvas) {
    InputObjects out;
    out.touchLayer = &world.createObject("InputController").addComponent<InputController>(input);
    out.acceleration =
        &world.createObject("AccelerationInput").addComponent<AccelerationInput>(input);
    if (canvas != nullptr) {
        // The name comes from the shared constant, odd spelling included, because the frame is
        // looked up by name.
        engine::GameObject& frame =
            canvas->createChild(std::string(MainControls::SELECTION_HIGHLIGHT));
        auto& rect = frame.addComponent<engine::RectTransform>();
        rect.sizeDelta = {0.0f, 0.0f};  // nothing to see until something is selected
        auto& image = frame.addComponent<engine::Image>();
        // An alpha of 56 out of 255 is about 22 % opaque, so the selected element stays readable
        // beneath the frame.
        image.color = engine::Color::rgba8(255, 255, 255, 56);
        image.cornerRadius = 12.0f;
        image.raycastTarget = false;                 // never in the way of the element it covers
        frame.addComponent<engine::AllowOverlap>();  // it lies over what it marks
        out.selectionHighlight = &frame;
    }
    return out;
}

}  // namespace Trelvex
