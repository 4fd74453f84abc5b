#include "engine/scene/World.h"
#include "game/level/LevelProps.h"
#include "game/util/Localize.h"

namespace Trelvex {

void InGameTutorialSign::Awake() {
    if (TutorialText) {
        // The game's texts, when the controller has lent them to the world; else the keys.
        static const Localization keysOnly;
        const Localization* texts = world().subsystem<Localization>();
        if (texts == nullptr) {
            texts = &keysOnly;
        }
        std::string text = texts->Localize("useBoostNow");
        if (keyboardConnected) {
            text += "\n" + texts->Localize("useBoostNowKeyboardHint");
        }
        TutorialText->setText(text);
    }
    if (canvas) {
        canvas->setActive(false);
    }
}

void InGameTutorialSign::show() {
    if (canvas) {
        canvas->setActive(true);
    }
}

}  // namespace Trelvex
