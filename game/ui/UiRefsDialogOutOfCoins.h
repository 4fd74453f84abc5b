#pragma once
#include <functional>
#include <string_view>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace Trelvex {

// Told when a coin purchase falls short: how many coins are missing and, for a small gap, the
// way to a rewarded advert that pays coins. It buys nothing itself; the player repeats the
// purchase. "OutOfCoinsCloseBtn" cancels (also the back button), "OutOfCoinsWatchAdBtn" asks
// the controller for the advert.
class UiRefsDialogOutOfCoins final : public UiRefs {
public:
    static constexpr std::string_view CLOSE_BUTTON = "OutOfCoinsCloseBtn";
    static constexpr std::string_view WATCH_AD_BUTTON = "OutOfCoinsWatchAdBtn";
    // An advert pays 100 coins: offering it for a bigger gap would only disappoint.
    static constexpr int MAX_MISSING_FOR_AD = 200;

    UiRefsDialogOutOfCoins() { backButtonName = CLOSE_BUTTON; }

    // Set by the controller every frame: a rewarded advert could be shown now.
    bool rewardedAdAvailable = false;

    engine::Handle<engine::Label> TextLbl;
    engine::Handle<engine::GameObject> RewardedAdCtn;

    // Opens the dialog for the missing coins; the callback runs when the player cancels it.
    void Show(int missingCoins, std::function<void()> onCloseWithoutPurchaseOrAd = {});
    // Hides it (the advert was chosen).
    void OnClose();
    // Runs the remembered callback, forgets it and hides.
    void OnCancel();

    int missingCoins() const { return _missingCoins; }
    bool adOffered() const { return rewardedAdAvailable && _missingCoins <= MAX_MISSING_FOR_AD; }

    void refresh();
    void LateUpdate() override { refresh(); }

protected:
    void OnShowMe() override;
    void OnHideMe() override;

private:
    int _missingCoins = 0;
    std::function<void()> _onCloseWithoutPurchaseOrAd;
};

}  // namespace Trelvex
