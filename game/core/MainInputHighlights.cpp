#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/core/Config.h"
#include "game/core/Main.h"

namespace Trelvex {
namespace {

void tint(engine::InputField* field, engine::Color color) {
    if (field == nullptr)
        return;
    if (auto* background = field->getComponent<engine::Image>())
        background->color = color;
}

}  // namespace

// The text field being typed into stands out; it goes back to normal when the selection
// leaves it, also when it moves straight to another field.
void Main::updateInputHighlights() {
    engine::GameObject* selected = events_ ? events_->selected() : nullptr;
    engine::InputField* field =
        selected != nullptr ? selected->getComponent<engine::InputField>() : nullptr;
    if (highlightedInput_.get() != field) {
        tint(highlightedInput_.get(), Config::COLOR_INPUT_NORMAL);
        highlightedInput_.reset(field);
    }
    tint(field, Config::COLOR_INPUT_HIGHLIGHT);
}

}  // namespace Trelvex
