/*
 * Keeps the missing amount and a cancel callback for the open dialog. OnClose hides it without
 * running the callback, OnCancel hides it and runs the callback once, and LateUpdate keeps the
 * advert offer in step with its availability.
 */
#include "game/ui/UiRefsDialogOutOfCoins.h"

#include <string>
#include <utility>

#include "game/ui/ScreenParts.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {

void UiRefsDialogOutOfCoins::Show(int missingCoins,
                                  std::function<void()> onCloseWithoutPurchaseOrAd) {
    _missingCoins = missingCoins;
    _onCloseWithoutPurchaseOrAd = std::move(onCloseWithoutPurchaseOrAd);
    setIsShown(true);
    refresh();
}

void UiRefsDialogOutOfCoins::OnClose() {
    setIsShown(false);
}

void UiRefsDialogOutOfCoins::OnCancel() {
    // Forgotten before it runs: the callback may open the dialog again with a new one.
    std::function<void()> callback = std::move(_onCloseWithoutPurchaseOrAd);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _onCloseWithoutPurchaseOrAd = nullptr;
    // Hidden before the callback runs, or a Show made inside it would be undone.
    setIsShown(false);
    if (callback) {
        callback();
    }
}

void UiRefsDialogOutOfCoins::refresh() {
    writeText(TextLbl,
              formatText(text("DialogOutOfCoinsText"), {Utils::formatNumber(_missingCoins)}));
    showPart(RewardedAdCtn, adOffered());
}

void UiRefsDialogOutOfCoins::OnShowMe() {
    UiRefs::OnShowMe();
    showAnimated(0.3f, -100.0f);
}

void UiRefsDialogOutOfCoins::OnHideMe() {
    hideAnimated(0.1f);
}

}  // namespace Trelvex
