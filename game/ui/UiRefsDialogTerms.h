#pragma once
#include <functional>
#include <string>

#include "engine/ui/Canvas.h"
#include "game/core/UiRefs.h"

namespace Trelvex {

// The terms a new player accepts once. Its own buttons report to the dialog itself (through
// the canvas on its object), not to the controller: the accept button "TermsAcceptBtn" and
// the links named by their ids "analytics" (the terms page), "privacy" and "code" (the code
// of conduct). Who keeps the "terms-accepted" preference is the controller's business: it
// gives the check and hears the acceptance.
class UiRefsDialogTerms final : public UiRefs, public engine::IButtonReceiver {
public:
    static constexpr std::string_view ACCEPT_BUTTON = "TermsAcceptBtn";
    static constexpr float HIDE_SECONDS = 0.1f;

    // Whether the player accepted already ("terms-accepted" above 0).
    std::function<bool()> isTermsAccepted;
    // The accept button was released: store the acceptance (the dialog hides itself).
    std::function<void()> onAccepted;
    // A link was released: open the page of that id.
    std::function<void(const std::string& linkId)> onOpenLink;

    // Shows the dialog unless the terms were accepted already.
    void ShowIfNotAccepted();

    void OnButtonDown(const std::string& name) override;
    void OnButtonUp(const std::string& name) override;
    void Awake() override;
    void Update() override;

protected:
    void OnShowMe() override;
    void OnHideMe() override;
};

}  // namespace Trelvex
