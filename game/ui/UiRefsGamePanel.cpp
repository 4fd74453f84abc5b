#include "game/ui/UiRefsGamePanel.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace Trelvex {

engine::GameObject* UiRefsGamePanel::partObject(std::string_view name) const {
    return screenObject().findInChildren(name, true);
}

void UiRefsGamePanel::ensureBound() {
    if (!bound_) {
        bound_ = true;
        bindParts();
    }
}

void UiRefsGamePanel::OnShowMe() {
    ensureBound();
    UiRefs::OnShowMe();
    showAnimated(SHOW_SECONDS, SHOW_FROM_Y);
}

void UiRefsGamePanel::OnHideMe() {
    hideAnimated(HIDE_SECONDS);
}

void setPartActive(engine::GameObject* part, bool active) {
    if (part != nullptr && part->activeSelf() != active) {
        part->setActive(active);
    }
}

void setPartText(engine::Label* label, const std::string& text) {
    if (label != nullptr && label->text() != text) {
        label->setText(text);
    }
}

void setPartAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic != nullptr) {
        graphic->setAlpha(alpha);
    }
}

}  // namespace Trelvex
