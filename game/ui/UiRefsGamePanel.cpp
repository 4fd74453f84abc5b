/*
 * Binds a panel's parts once, on first need, and supplies the common slide in and fade out.
 */
#include "game/ui/UiRefsGamePanel.h"

namespace Trelvex {

engine::GameObject* UiRefsGamePanel::partObject(std::string_view name) const {
    return screenObject().findInChildren(name, true);
}

void UiRefsGamePanel::ensureBound() {
    if (!bound_) {
        // Set before the call, so a bindParts that reaches ensureBound again does not recurse.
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

}  // namespace Trelvex
