#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/core/Config.h"
#include "game/core/Main.h"

namespace Trelvex {
namespace {

engine::Image* background(engine::InputField* field) {
    return field != nullptr ? field->getComponent<engine::Image>() : nullptr;
}

// Its colour, keeping the alpha the screen gives it (a field that takes no typing is faded).
void paint(engine::Label* label, const engine::Color& color) {
    if (label != nullptr) {
        label->color = {color.r, color.g, color.b, label->color.a};
    }
}

std::optional<engine::Color> colourOf(const engine::Graphic* graphic) {
    return graphic != nullptr ? std::optional(graphic->color) : std::nullopt;
}

}  // namespace

// The text field being typed into stands out, light, with dark text on it; it goes back to its
// own look when the selection leaves it, also when it moves straight to another field. Its own
// look, not a fixed white: the layouts draw fields translucent under light text, which plain
// white would hide.
void Main::updateInputHighlights() {
    engine::GameObject* selected = events_ ? events_->selected() : nullptr;
    engine::InputField* field =
        selected != nullptr ? selected->getComponent<engine::InputField>() : nullptr;
    if (highlightedInput_.get() != field) {
        if (engine::InputField* left = highlightedInput_.get()) {
            const InputFieldLook& own = highlightedInputLook_;
            if (engine::Image* image = background(left)) {
                image->color = own.background.value_or(Config::COLOR_INPUT_NORMAL);
            }
            paint(left->textLabel.get(), own.text.value_or(Config::COLOR_INPUT_NORMAL));
            paint(left->placeholderLabel.get(),
                  own.placeholder.value_or(Config::COLOR_INPUT_NORMAL));
        }
        highlightedInput_.reset(field);
        highlightedInputLook_ = {};
        if (field != nullptr) {
            highlightedInputLook_ = {colourOf(background(field)), colourOf(field->textLabel.get()),
                                     colourOf(field->placeholderLabel.get())};
        }
    }
    if (field == nullptr) {
        return;
    }
    if (engine::Image* image = background(field)) {
        image->color = Config::COLOR_INPUT_HIGHLIGHT;
    }
    paint(field->textLabel.get(), Config::COLOR_INPUT_HIGHLIGHT_TEXT);
    paint(field->placeholderLabel.get(), Config::COLOR_INPUT_HIGHLIGHT_TEXT);
}

}  // namespace Trelvex
