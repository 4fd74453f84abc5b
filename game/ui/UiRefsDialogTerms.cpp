/*
 * Shows the terms until they are accepted and handles its own buttons, which Awake routes here
 * through the canvas.
 */
#include "game/ui/UiRefsDialogTerms.h"

#include "engine/scene/GameObject.h"

namespace Trelvex {

void UiRefsDialogTerms::Awake() {
    if (auto* canvas = screenObject().getComponent<engine::Canvas>()) {
        canvas->setButtonReceiver(this);
    }
}

void UiRefsDialogTerms::ShowIfNotAccepted() {
    // Without a check to ask, the terms count as not accepted and the dialog opens.
    if (!isTermsAccepted || !isTermsAccepted()) {
        setIsShown(true);
    }
}

void UiRefsDialogTerms::OnButtonDown(const std::string& name) {
    (void)name;
}

void UiRefsDialogTerms::OnButtonUp(const std::string& name) {
    // A release arriving after the dialog was hidden is dropped, so it cannot report the
    // acceptance again.
    if (!isShown()) {
        return;
    }
    if (name == ACCEPT_BUTTON) {
        if (onAccepted) {
            onAccepted();
        }
        setIsShown(false);
    } else if (name == "analytics" || name == "privacy" || name == "code") {
        if (onOpenLink) {
            onOpenLink(name);
        }
    }
}

void UiRefsDialogTerms::Update() {
    // Closes the dialog when the check turns true by another way than its button.
    if (isShown() && isTermsAccepted && isTermsAccepted()) {
        setIsShown(false);
    }
}

void UiRefsDialogTerms::OnShowMe() {
    UiRefs::OnShowMe();
    showAnimated(0.3f, -100.0f);
}

void UiRefsDialogTerms::OnHideMe() {
    hideAnimated(HIDE_SECONDS);
}

}  // namespace Trelvex
