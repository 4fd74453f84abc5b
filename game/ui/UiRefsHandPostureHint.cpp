/*
 * Switches the driving hint between two faces, the hands with their text or a list of keys,
 * depending on whether key lines were given. applyMode sets the parts and the title to match, on
 * opening and when the lines change while the hint is shown.
 */
#include "game/ui/UiRefsHandPostureHint.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

namespace Trelvex {

void UiRefsHandPostureHint::ShowKeys(const std::string& keyLines) {
    keys_ = keyLines;
    // While hidden, only the lines are stored; OnShowMe applies them later.
    if (isShown()) {
        applyMode();
    }
}

void UiRefsHandPostureHint::applyMode() {
    engine::GameObject& me = screenObject();
    const bool keys = showsKeys();
    if (engine::GameObject* hands = me.find("HintPanel/Hands")) {
        hands->setActive(!keys);
    }
    if (engine::GameObject* hint = me.find("HintPanel/TextLbl")) {
        hint->setActive(!keys);
    }
    if (engine::GameObject* lines = me.find("HintPanel/KeysLbl")) {
        lines->setActive(keys);
        if (auto* label = lines->getComponent<engine::Label>(); label != nullptr && keys) {
            label->setText(keys_);
        }
    }
    if (engine::GameObject* title = me.find("HintPanel/TitleLbl")) {
        if (auto* label = title->getComponent<engine::Label>()) {
            label->setText(text(keys ? "handPostureKeysTitle" : "handPostureTitle"));
        }
    }
}

void UiRefsHandPostureHint::OnShowMe() {
    UiRefs::OnShowMe();
    // The right face is set before the fade starts, so the other one does not appear first.
    applyMode();
    showAnimated(0.3f, -100.0f);
}

void UiRefsHandPostureHint::OnHideMe() {
    hideAnimated(0.2f);
}

}  // namespace Trelvex
