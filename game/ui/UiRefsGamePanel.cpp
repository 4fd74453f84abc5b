#include "game/ui/UiRefsGamePanel.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/util/DialogAnimation.h"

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
    if (delayed != nullptr) {
        // The panel's box slides in; the panel's group fades.
        engine::RectTransform* box = part<engine::RectTransform>(BOX);
        ShowAnimatedDialogStyle(*this, *delayed, SHOW_SECONDS, group(), box, SHOW_FROM_Y);
    }
}

void UiRefsGamePanel::OnHideMe() {
    if (delayed == nullptr || !isActiveAndEnabled()) {
        UiRefs::OnHideMe();
        return;
    }
    engine::Handle<engine::GameObject> self(&screenObject());
    HideAnimatedDialogStyle(*this, *delayed, HIDE_SECONDS, group(), [this, self] {
        if (self && !isShown()) {
            UiRefs::OnHideMe();
        }
    });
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
