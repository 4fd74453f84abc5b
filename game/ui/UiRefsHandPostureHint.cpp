/*
 * Runs the base show step before the entry animation; hiding only starts the exit animation.
 */
#include "game/ui/UiRefsHandPostureHint.h"

namespace Trelvex {

void UiRefsHandPostureHint::OnShowMe() {
    UiRefs::OnShowMe();
    showAnimated(0.3f, -100.0f);
}

void UiRefsHandPostureHint::OnHideMe() {
    hideAnimated(0.2f);
}

}  // namespace Trelvex
