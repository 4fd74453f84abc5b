// The out-of-coins dialog: every coin purchase that falls short ends here, told the missing
// amount, with the way to a rewarded advert for coins when the gap is small.
#include <utility>

#include "engine/scene/World.h"
#include "game/ads/AdProvider.h"
#include "game/core/Main.h"
#include "game/core/MainScreenLookup.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsDialogOutOfCoins.h"

namespace Trelvex {

UiRefsDialogOutOfCoins* Main::outOfCoinsDialog() const {
    return screenOnce(screens_.outOfCoins);
}

bool Main::outOfCoinsShown() const {
    const UiRefsDialogOutOfCoins* dialog = outOfCoinsDialog();
    return dialog != nullptr && dialog->isShown();
}

void Main::openOutOfCoins(int missingCoins) {
    openOutOfCoins(missingCoins, {});
}

void Main::openOutOfCoins(int missingCoins, std::function<void()> onFlowEnded) {
    UiRefsDialogOutOfCoins* dialog = outOfCoinsDialog();
    if (dialog == nullptr) {
        if (onFlowEnded) {
            onFlowEnded();  // nothing to wait for
        }
        return;
    }
    InitAds();
    outOfCoinsFlowEnded_ = std::move(onFlowEnded);
    dialog->rewardedAdAvailable = _runningAd == RunningAd::None && coinAdvertsLeftToday();
    // Cancelling ends the flow; choosing the advert ends it when the advert does.
    dialog->Show(missingCoins, [this] { endOutOfCoinsFlow(); });
}

void Main::ShowOutOfCoinsDialog(int costInCoins) {
    const int coins = playerData() != nullptr ? playerData()->coins : 0;
    openOutOfCoins(costInCoins - coins);
}

void Main::endOutOfCoinsFlow() {
    outOfCoinsAdRunning_ = false;
    std::function<void()> ended = std::move(outOfCoinsFlowEnded_);
    outOfCoinsFlowEnded_ = nullptr;
    if (ended) {
        ended();
    }
}

void Main::updateOutOfCoinsDialog() {
    UiRefsDialogOutOfCoins* dialog = outOfCoinsDialog();
    if (dialog != nullptr && dialog->isShown()) {
        dialog->rewardedAdAvailable = _runningAd == RunningAd::None && coinAdvertsLeftToday();
    }
}

bool Main::handleOutOfCoinsButton(std::string_view name) {
    if (name != UiRefsDialogOutOfCoins::CLOSE_BUTTON &&
        name != UiRefsDialogOutOfCoins::WATCH_AD_BUTTON) {
        return false;
    }
    UiRefsDialogOutOfCoins* dialog = outOfCoinsDialog();
    if (dialog == nullptr || !dialog->isShown()) {
        return true;
    }
    if (name == UiRefsDialogOutOfCoins::CLOSE_BUTTON) {
        dialog->OnCancel();
        return true;
    }
    if (!dialog->adOffered() || _runningAd != RunningAd::None) {
        return true;
    }
    dialog->OnClose();
    outOfCoinsAdRunning_ = true;
    showRewardedVideoMainMenu();
    return true;
}

}  // namespace Trelvex
