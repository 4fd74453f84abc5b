// What the bike store sells: bikes, upgrade steps for coins, and free steps for an advert.
#include <string>

#include "engine/platform/Log.h"
#include "game/ads/AdProvider.h"
#include "game/core/Config.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsStoreBikes.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {

namespace {

// The dialog carries the same name as the store button that leads to it.
constexpr std::string_view BUY_BIKE_DIALOG = "BuyBikeBtn";

// Each part has its own advert kind. onUpgradeAdSucceeded relies on that to find the part again
// from the finished advert, so two parts must not share one.
RunningAd upgradeOffer(BikePart part) {
    switch (part) {
        case BikePart::Tires:
            return RunningAd::UpgradeTires;
        case BikePart::Engine:
            return RunningAd::UpgradeEngine;
        case BikePart::Suspension:
            return RunningAd::UpgradeSuspension;
        case BikePart::Exhaust:
            break;
    }
    return RunningAd::UpgradeExhaust;
}

}  // namespace

// Takes the coins, runs grant and saves, all or nothing. With 500 coins and a price of 300 the
// save holds 200 and the item; if it fails, the coins return to 500 and revoke runs. So revoke
// must undo exactly what grant did. False covers both too few coins and a failed save, and only
// the latter is reported to the player.
bool Main::purchaseWithCoins(int price, const std::function<void()>& grant,
                             const std::function<void()>& revoke, std::string_view failKey) {
    PlayerData* data = playerData();
    // A negative price would add coins instead of taking them.
    if (data == nullptr || price < 0 || data->coins < price) {
        return false;
    }
    const int coinsBefore = data->coins;
    data->coins -= price;
    grant();
    if (!savePlayerData()) {
        // Neither half may stay: the save on disk still holds the coins and not the item.
        data->coins = coinsBefore;
        // Must run before the report, which saves again and should write the state from before the
        // purchase.
        revoke();
        reportPurchaseNotSaved(failKey);
        return false;
    }
    updateCoins();
    return true;
}

void Main::reportPurchaseNotSaved(std::string_view failKey) {
    // Tries once more with the purchase already rolled back; the message below is shown whatever
    // the outcome.
    savePlayerData();
    const std::string message = std::string(failKey) + "the save could not be written";
    engine::Log::warning(message);
    ScheduleErrorDialog(message);
    updateCoins();
}

// Only asks the question or points to the missing coins; the purchase itself happens in
// onBuyBikeConfirmed. A price that is absent or not above zero means the bike is not for sale.
void Main::buyShownBike() {
    const PlayerData* data = playerData();
    const PlayerBike* bike = shownBike();
    if (data == nullptr || bike == nullptr || !bike->locked() || !bike->coins ||
        *bike->coins <= 0) {
        return;  // owned, or one that unlocks by itself
    }
    const int price = *bike->coins;
    if (data->coins < price) {
        // The dialog takes the gap, not the price: 650 coins against a price of 800 pass 150.
        openOutOfCoins(price - data->coins);
        return;
    }
    const std::string name = Localize("bike" + std::to_string(bike->id) + "Name");
    ScheduleNewDialog(std::string(BUY_BIKE_DIALOG), true,
                      formatText(Localize("bikeBuyDialog"), {name, Utils::formatNumber(price)}),
                      Localize("yes"), Localize("maybeLater"), {}, true, 0.0f);
}

void Main::onBuyBikeConfirmed() {
    PlayerBike* bike = shownBike();
    const PlayerData* data = playerData();
    // The coins may have gone elsewhere while the question was up.
    if (bike == nullptr || data == nullptr || !bike->locked() || !bike->coins ||
        *bike->coins <= 0 || data->coins < *bike->coins) {
        return;
    }
    // The store marks an owned bike on show as the one ridden, as browsing onto it would make
    // it: the bought bike is ridden from now on, in the same save.
    PlayerData* player = playerData();
    // Read before the purchase, since grant overwrites sbi and revoke needs the old value.
    const int32_t riddenBefore = player->sbi;
    purchaseWithCoins(
        *bike->coins,
        [bike, player] {
            bike->locked(false);
            player->sbi = bike->id;
        },
        [bike, player, riddenBefore] {
            bike->locked(true);
            player->sbi = riddenBefore;
        },
        "buy_bike_fail:");
}

void Main::buyUpgrade(BikePart part) {
    PlayerData* data = playerData();
    PlayerBike* bike = shownBike();
    if (data == nullptr || bike == nullptr || bike->locked() ||
        bike->upgrades(part) >= Config::MAX_BIKE_UPGRADES) {
        return;
    }
    const int n = bike->upgrades(part);
    // The number of steps already owned is the index of the next one's price: with 2 owned, entry
    // 2 prices the third. The limit check above has to come first, as it bounds this index.
    const int price = Config::BIKE_UPGRADE_COSTS[static_cast<size_t>(n)];
    if (data->coins < price) {
        openOutOfCoins(price - data->coins);
        return;
    }
    const bool bought = purchaseWithCoins(
        price,
        [data, bike, part] {
            ++bike->upgrades(part);
            // Moves together with the part's own count, and drawFreeUpgradeOffer decides by it
            // when a free step is due.
            ++data->upgradesPurchased;
        },
        [data, bike, part] {
            --bike->upgrades(part);
            --data->upgradesPurchased;
        },
        "buy_bike_fail:");
    if (!bought) {
        return;
    }
    if (UiRefsStoreBikes* store = storeBikes()) {
        store->OnUpgradeBought(part);
        // Drawn anew because the purchase count it depends on has just changed.
        store->ShowFreeUpgradeBtnNr = drawFreeUpgradeOffer();
    }
}

// Grants nothing yet: the part travels as the kind of advert, and onUpgradeAdSucceeded adds the
// step.
void Main::watchAdForUpgrade(BikePart part) {
    const PlayerBike* bike = shownBike();
    if (bike == nullptr || bike->upgrades(part) >= Config::MAX_BIKE_UPGRADES ||
        _runningAd != RunningAd::None) {
        return;
    }
    startRewardedAd(upgradeOffer(part));
}

void Main::onUpgradeAdSucceeded(RunningAd offer) {
    PlayerData* data = playerData();
    PlayerBike* bike = shownBike();
    if (data == nullptr || bike == nullptr) {
        return;
    }
    for (const BikePart part : BIKE_PARTS) {
        // Picks the part whose advert kind matches, and checks the limit again so that a part
        // already full gains nothing.
        if (upgradeOffer(part) != offer || bike->upgrades(part) >= Config::MAX_BIKE_UPGRADES) {
            continue;
        }
        ++bike->upgrades(part);
        ++data->upgradesPurchased;
        savePlayerData();
        if (UiRefsStoreBikes* store = storeBikes()) {
            store->OnUpgradeBought(part);
            // The free step has been used, so the offer is withdrawn rather than drawn again.
            store->ShowFreeUpgradeBtnNr = 0;
        }
    }
}

}  // namespace Trelvex
