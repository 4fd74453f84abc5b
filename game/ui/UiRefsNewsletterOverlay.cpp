/*
 * Each frame copies the typed address out to Email, then writes the button, error and success
 * fields into the layout.
 */
#include "game/ui/UiRefsNewsletterOverlay.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "game/ui/ScreenParts.h"

namespace Trelvex {

void UiRefsNewsletterOverlay::refresh() {
    if (EmailInput) {
        Email = EmailInput->text();
    }
    // Disabled, the button stays visible at half opacity.
    if (YesBtn) {
        YesBtn->interactable = yesEnabled;
        YesBtn->alpha = yesEnabled ? 1.0f : 0.5f;
    }
    showPartOf(ErrorLbl, !errorText.empty());
    writeText(ErrorLbl, errorText);
    showPart(SuccessCtn, showSuccess);
}

}  // namespace Trelvex
