/*
 * Draws the bike store from public fields that other code sets, and keeps no copy of what it drew:
 * refresh() writes the parts again from those fields on LateUpdate and once during OnShowMe.
 * Browsing goes through the list, since the next and previous calls only snap List to a neighbour
 * and leave Bike alone; the callbacks from InitDelegates carry the list's events out. Bike is a
 * borrowed pointer and may be null, in which case only the coins are drawn.
 */
#include "game/ui/UiRefsStoreBikes.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/Config.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/ScrollViewStoreBikes.h"
#include "game/util/DelayedExecutions.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {

namespace {

constexpr const char* COIN = "<sprite name=coin>";
constexpr float UPGRADE_EFFECT_SECONDS = 0.6f;

}  // namespace

// List must be bound before this call: without it the first two callbacks are dropped, while the
// other two are still kept for OnShowMe.
void UiRefsStoreBikes::InitDelegates(
    std::function<void(UiRefsStoreBikesScrollItem&)> onObjectSnapped,
    std::function<void()> onScrollStart, std::function<void()> onStoreShown,
    std::function<void()> onCheckSelection) {
    if (List) {
        List->OnObjectSnapped = std::move(onObjectSnapped);
        List->OnScrollStart = std::move(onScrollStart);
    }
    onStoreShown_ = std::move(onStoreShown);
    onCheckSelection_ = std::move(onCheckSelection);
}

// Steps through places in LIST_ORDER, not through bike numbers: from bike 7 a step of 1 gives bike
// 2, and from bike 1 it gives bike 7. A number that is not in the list gives the first bike.
int32_t UiRefsStoreBikes::neighbourBike(int32_t bikeNr, int step) {
    const auto* at = std::find(LIST_ORDER.begin(), LIST_ORDER.end(), bikeNr);
    if (at == LIST_ORDER.end()) {
        return LIST_ORDER.front();
    }
    // The sum is signed, so a step of -1 from the first place gives -1 and is clamped to 0 instead
    // of wrapping to a huge index.
    const auto index = std::clamp<std::ptrdiff_t>(
        at - LIST_ORDER.begin() + step, 0, static_cast<std::ptrdiff_t>(LIST_ORDER.size()) - 1);
    return LIST_ORDER[static_cast<size_t>(index)];
}

void UiRefsStoreBikes::ShowNextBike() {
    if (Bike != nullptr && List) {
        List->snapTo(List->indexOf(neighbourBike(Bike->id, 1)));
    }
}

void UiRefsStoreBikes::ShowPreviousBike() {
    if (Bike != nullptr && List) {
        List->snapTo(List->indexOf(neighbourBike(Bike->id, -1)));
    }
}

bool UiRefsStoreBikes::IsBuyButtonShown() const {
    return BuyBikeBtn && BuyBikeBtn->activeSelf();
}

void UiRefsStoreBikes::OnUpgradeBought(BikePart part) {
    (void)part;  // every part shows the same effect
    ShowBikeUpgradeEffect();
}

void UiRefsStoreBikes::ShowBikeUpgradeEffect() {
    if (playUpgradeSound) {
        playUpgradeSound();
    }
    if (!UpgradeEffect) {
        return;
    }
    // Switching off first makes an effect that is still showing from the previous upgrade activate
    // afresh.
    UpgradeEffect->setActive(false);
    UpgradeEffect->setActive(true);
    // ExecuteDelayed refuses a behaviour that is not active, so the switch-off is only scheduled
    // when this screen is.
    if (delayedExecutions != nullptr && isActiveAndEnabled()) {
        // The callback holds its own handle to the effect, which reads as null if the object is
        // destroyed before the delay ends.
        engine::Handle<engine::GameObject> effect = UpgradeEffect;
        // The fixed id makes a second upgrade within 0.6 real seconds cancel the first switch-off,
        // so the newer flash keeps its full time.
        delayedExecutions->ExecuteDelayed(
            this,
            [effect] {
                if (effect) {
                    effect->setActive(false);
                }
            },
            UPGRADE_EFFECT_SECONDS, "store-upgrade-effect", true);
    }
}

void UiRefsStoreBikes::refresh() {
    if (Coins) {
        writeText(CoinsLbl, formatText("{0} {1}", {COIN, Utils::formatNumber(*Coins)}));
    }
    // Without a bike the rest of the layout keeps what it last showed.
    if (Bike == nullptr) {
        return;
    }
    const PlayerBike& bike = *Bike;
    const bool unlocked = !bike.locked();
    const std::array<PlayerBike::Value, 4> ratings = {bike.acceleration, bike.topspeed,
                                                      bike.handling, bike.boost};
    for (size_t row = 0; row < bars.size(); ++row) {
        for (size_t i = 0; i < bars[row].size(); ++i) {
            if (engine::Image* bar = bars[row][i].get()) {
                // A rating is a count of lit bars: 5 lights indexes 0 to 4 and leaves 5 to 7
                // inactive. An unset rating lights none.
                const bool on = ratings[row] && static_cast<int>(i) < *ratings[row];
                bar->color =
                    on ? Config::COLOR_PROPERTY_BAR_ACTIVE : Config::COLOR_PROPERTY_BAR_INACTIVE;
            }
        }
    }
    showPart(SelectedMarker, unlocked);
    // An unset price and a price of 0 both hide the buy button; refreshRequirements tells the two
    // apart.
    const int price = bike.coins.value_or(0);
    showPart(BuyBikeBtn, !unlocked && price > 0);
    if (!unlocked && price > 0) {
        writeText(BuyBikePriceLbl, formatText("{0} {1}", {COIN, Utils::formatNumber(price)}));
    }
    showPart(PreviousBikeBtn, bike.id != LIST_ORDER.front());
    showPart(NextBikeBtn, bike.id != LIST_ORDER.back());
    refreshRequirements(bike);
    // The group is faded out and not deactivated for a locked bike, so interactable has to be
    // turned off along with the alpha.
    if (UpgradesGroup) {
        UpgradesGroup->alpha = unlocked ? 1.0f : 0.0f;
        UpgradesGroup->interactable = unlocked;
    }
    for (const BikePart part : BIKE_PARTS) {
        const UpgradeRow& row = upgrades[static_cast<size_t>(part)];
        const int n = bike.upgrades(part);
        // The count n is also the index of the next upgrade's cost: with 2 bought, entry 2 is the
        // price. At the maximum the row is not buyable, which keeps the lookup below from being
        // reached.
        const bool buyable = n < Config::MAX_BIKE_UPGRADES && unlocked;
        showPart(row.BuyBtn, buyable);
        if (buyable) {
            writeText(
                row.PriceLbl,
                formatText(
                    "{0}{1}",
                    {COIN, std::to_string(Config::BIKE_UPGRADE_COSTS[static_cast<size_t>(n)])}));
        }
        writeText(row.CountLbl,
                  formatText("{0} / {1}",
                             {std::to_string(n), std::to_string(Config::MAX_BIKE_UPGRADES)}));
        showPart(row.Arrow, n > 0);
        if (n > 0) {
            writeText(row.ArrowLbl, std::to_string(n));
        }
        // The field counts parts from 1 while the enum's values index from 0, so a value of 0
        // matches no row.
        showPart(row.FreeBtn, ShowFreeUpgradeBtnNr == static_cast<int32_t>(part) + 1);
    }
    showPart(ContinueBtn, ShowContinueButton && unlocked);
    showPart(RewardedVideoBtn, ShowRewardedVideoAds);
}

void UiRefsStoreBikes::refreshRequirements(const PlayerBike& bike) {
    // The price must be present and exactly 0; a locked bike with an unset price shows neither
    // requirements nor a buy button.
    const bool shown = bike.locked() && bike.id != 1 && bike.coins && *bike.coins == 0;
    showPart(RequirementsCtn, shown);
    // The entries refer to the bike's and the screen's own values without copying them, which
    // holds because the table lives only for this call.
    struct Requirement {
        const PlayerBike::Value& needed;
        const std::optional<int>& has;
        const char* key;
    };
    const Requirement all[] = {
        {bike.collectedStars, Stars, "bikeRequirementStars"},
        {bike.beatenGhosts, BeatenGhosts, "bikeRequirementHighscores"},
        {bike.multiplayerWins, Wins, "bikeRequirementMultiplayerWins"},
        {bike.daysPlayed, DaysPlayed, "bikeRequirementDaysPlayed"},
        {bike.daysPlayedInARow, DaysPlayedInARowMax, "bikeRequirementDaysPlayedInARow"},
        {bike.watchedAds, WatchedAds, "bikeRequirementWatchedAds"},
    };
    size_t line = 0;
    for (const Requirement& r : all) {
        // When nothing is to be shown every entry is skipped, line stays 0 and the loop at the end
        // hides all the lines. A requirement whose progress is unset is left out too.
        if (!shown || line >= requirements.size() || !r.needed || *r.needed < 1 || !r.has) {
            continue;
        }
        const RequirementLine& l = requirements[line++];
        const std::string needed = std::to_string(*r.needed);
        showPart(l.Ctn, true);
        writeText(l.Lbl, formatText(text(r.key), {needed, std::to_string(*r.has), needed}));
        showPart(l.Check, *r.has >= *r.needed);
    }
    for (; line < requirements.size(); ++line) {
        showPart(requirements[line].Ctn, false);
    }
}

void UiRefsStoreBikes::snapToShownBike(bool immediately) {
    if (Bike != nullptr && List) {
        List->snapTo(List->indexOf(Bike->id), immediately);
    }
}

void UiRefsStoreBikes::OnShowMe() {
    UiRefs::OnShowMe();
    // The callback runs before the snap and the refresh, so a Bike or other fields it sets are
    // already used for this opening.
    if (onStoreShown_) {
        onStoreShown_();
    }
    snapToShownBike(true);
    setIsInteractable(true);
    refresh();
    // This waits until after the snap and refresh, and runs in real time. The callback uses this
    // screen, so the work is tied to it as the behaviour.
    if (delayedExecutions != nullptr && onCheckSelection_) {
        delayedExecutions->ExecuteDelayed(
            this, [this] { onCheckSelection_(); }, 0.1f, "store-check-selection", true);
    }
}

// Both offers last for one showing: the free upgrade number is 1 initially but 0 after a hide, so
// it must be set again for the next opening.
void UiRefsStoreBikes::OnHideMe() {
    ShowContinueButton = false;
    UiRefs::OnHideMe();
    ShowFreeUpgradeBtnNr = 0;
}

}  // namespace Trelvex
