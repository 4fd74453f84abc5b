/*
 * Shows the totals and store entries from the header's fields, every frame and also just before
 * the base class handles the screen being shown.
 */
#include "game/ui/UiRefsMenuHeader.h"

#include <string>

#include "game/ui/ScreenParts.h"

namespace Trelvex {

void UiRefsMenuHeader::refresh() {
    // An unset flag counts as false. Checking the value as well is what allows the dereferences
    // below.
    const bool stars = ShowStars.value_or(false) && Stars.has_value();
    const bool coins = ShowCoins.value_or(false) && Coins.has_value();
    showPart(StarsCtn, stars);
    showPart(CoinsCtn, coins);
    if (stars) {
        writeText(StarsLbl, std::to_string(*Stars));
    }
    if (coins) {
        writeText(CoinsLbl, std::to_string(*Coins));
    }
    showPart(HeaderMenuStoreBikeBtn, ShowStoreBikeBtn);
    showPart(HeaderMenuStoreDecoBtn, ShowStoreDecoBtn);
}

void UiRefsMenuHeader::OnShowMe() {
    refresh();
    UiRefs::OnShowMe();
}

}  // namespace Trelvex
