#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/core/Config.h"
#include "game/core/Main.h"

namespace Trelvex {
namespace {

engine::Image* background(engine::InputField* field) {
    return field != nullptr ? field->getComponent<engine::Image>() : nullptr;
}

}  // namespace

// The text field being typed into stands out; it goes back to its own look when the selection
// leaves it, also when it moves straight to another field. Its own look, not a fixed white:
// the layouts draw fields translucent under light text, which plain white would hide.
void Main::updateInputHighlights() {
    engine::GameObject* selected = events_ ? events_->selected() : nullptr;
    engine::InputField* field =
        selected != nullptr ? selected->getComponent<engine::InputField>() : nullptr;
    if (highlightedInput_.get() != field) {
        if (engine::Image* left = background(highlightedInput_.get())) {
            left->color = highlightedInputColor_.value_or(Config::COLOR_INPUT_NORMAL);
        }
        highlightedInput_.reset(field);
        highlightedInputColor_.reset();
        if (engine::Image* entered = background(field)) {
            highlightedInputColor_ = entered->color;
        }
    }
    if (engine::Image* image = background(field)) {
        image->color = Config::COLOR_INPUT_HIGHLIGHT;
    }
}

}  // namespace Trelvex
