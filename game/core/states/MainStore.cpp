// The bike store's screen: opening and closing it, browsing, and the fields it shows.
#include <initializer_list>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdProvider.h"
#include "game/core/Config.h"
#include "game/core/Main.h"
#include "game/core/MainScreenLookup.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsCrazyLevels.h"
#include "game/ui/UiRefsMainMenu.h"
#include "game/ui/UiRefsMenuHeader.h"
#include "game/ui/UiRefsSingleplayer.h"
#include "game/ui/UiRefsStoreBikes.h"
#include "game/ui/UiRefsStoreBikesScrollItem.h"

namespace Trelvex {

namespace {

// The menu screens below the store take no input while it is up.
void setInteractable(std::initializer_list<UiRefs*> screens, bool interactable) {
    for (UiRefs* screen : screens) {
        // Callers pass raw pointers straight from the screen references, so an entry may be null
        // and is skipped here.
        if (screen != nullptr) {
            screen->setIsInteractable(interactable);
        }
    }
}

}  // namespace

UiRefsStoreBikes* Main::storeBikes() const {
    return screenOnce(screens_.storeBikes);
}

bool Main::storeBikesShown() const {
    const UiRefsStoreBikes* store = storeBikes();
    return store != nullptr && store->isShown();
}

// Looks the bike up by its id at each call. Null means there is no player data, no bike has been
// put on show yet, or the id finds none, so callers check the result.
PlayerBike* Main::shownBike() const {
    PlayerData* data = playerData();
    return data != nullptr && shownBikeId_ ? data->GetBike(*shownBikeId_) : nullptr;
}

void Main::wireStore() {
    UiRefsStoreBikes* store = storeBikes();
    if (store == nullptr) {
        return;
    }
    // Keyboard and controller navigation starts on the store's own element, whatever the
    // screens below had selected.
    auto checkSelection = [this] {
        // Fetched again when the callback runs, since it can fire long after the wiring; a hidden
        // store must not take the selection away from another screen.
        UiRefsStoreBikes* shown = storeBikes();
        if (shown != nullptr && shown->isShown() && events_ && shown->defaultSelected) {
            events_->setSelected(shown->defaultSelected.get());
        }
    };
    store->InitDelegates([this](UiRefsStoreBikesScrollItem& item) { OnBikeSelected(item); }, {},
                         [this] { OnStoreShown(); }, checkSelection);
    store->playUpgradeSound = [this] {
        if (Sounds* s = sounds()) {
            s->Play(Sounds::Clip::Upgrade, 1.0f);
        }
    };
    // The offer is drawn as the store opens; before that the screen only knows its default.
    store->ShowFreeUpgradeBtnNr = 1;
}

// Records the first real opening of the store. The flag guards the save, so later openings write
// nothing, and a showing during Init doesn't count.
void Main::OnStoreShown() {
    PlayerData* data = playerData();
    if (data != nullptr && State_ != State::Init && !data->storeShownAtLeastOnce) {
        data->storeShownAtLeastOnce = true;
        savePlayerData();
    }
}

// Browsing moves two separate ids. The bike on show follows every snap, locked bikes included,
// while sbi, the bike ridden, follows only unlocked ones. With sbi at 1, snapping to a locked bike
// 3 shows 3 and still rides 1; snapping on to an unlocked 2 shows and rides 2.
void Main::OnBikeSelected(UiRefsStoreBikesScrollItem& snappedBike) {
    PlayerData* data = playerData();
    PlayerBike* bike = data != nullptr ? data->GetBike(snappedBike.BikeNr) : nullptr;
    if (bike == nullptr) {
        return;
    }
    shownBikeId_ = bike->id;
    if (UiRefsStoreBikes* store = storeBikes()) {
        store->Bike = bike;
    }
    // The second test keeps a snap back to the bike already ridden from writing the save again.
    if (!bike->locked() && data->sbi != bike->id) {
        data->sbi = bike->id;
        savePlayerData();
    }
}

// Returns 0 for no offer, otherwise a random number that the store screen takes as
// ShowFreeUpgradeBtnNr. An offer needs an available advert and a purchase count that is a multiple
// of FREE_UPGRADE_EVERY_NTH; a count of 0 qualifies too, so a new player can get one before buying
// anything.
int32_t Main::drawFreeUpgradeOffer() {
    const PlayerData* data = playerData();
    // Has to come before the ads() query below.
    InitAds();
    if (data == nullptr || !ads().IsRewardedAdAvailable() ||
        data->upgradesPurchased % Config::FREE_UPGRADE_EVERY_NTH != 0) {
        return 0;
    }
    return random_.range(1, 5);
}

// Fills in the store's fields first and shows it last, so that the screen comes up with current
// values. Without player data nothing opens and the screens below keep their input.
void Main::openStoreBikes(bool fromHeader, bool showContinueButton) {
    UiRefsStoreBikes* store = storeBikes();
    PlayerData* data = playerData();
    if (store == nullptr || data == nullptr) {
        return;
    }
    // The first opening starts at the ridden bike; later ones return to the bike last browsed,
    // even a locked one.
    if (shownBike() == nullptr) {
        shownBikeId_ = data->sbi;
    }
    store->Bike = shownBike();
    store->ShowFreeUpgradeBtnNr = drawFreeUpgradeOffer();
    store->ShowContinueButton = showContinueButton;
    if (fromHeader) {
        store->ShowRewardedVideoAds = coinAdvertOffered();
    }
    // The screens below wait; the header's coins are the store's own while it is up.
    setInteractable(
        {screens_.mainMenu.get(), screens_.singleplayer.get(), screens_.crazyLevels.get()}, false);
    if (UiRefsMenuHeader* header = screens_.header.get()) {
        header->setIsShown(false);
    }
    updateStoreScreen();
    store->setIsShown(true);
}

void Main::closeStoreBikes() {
    UiRefsStoreBikes* store = storeBikes();
    // Closing a store that isn't up must change nothing: the steps below would otherwise give
    // input back to the menu screens and bring up the header.
    if (store == nullptr || !store->isShown()) {
        return;
    }
    store->setIsShown(false);
    setInteractable(
        {screens_.mainMenu.get(), screens_.singleplayer.get(), screens_.crazyLevels.get()}, true);
    // The header belongs to the menu, so a store closed in another state leaves it hidden.
    if (UiRefsMenuHeader* header = screens_.header.get();
        header != nullptr && State_ == State::Menu) {
        header->setIsShown(true);
    }
    selectDefaultMenuButton();
}

// Writes the player's current numbers into the store's fields. openStoreBikes runs it just before
// showing the screen.
void Main::updateStoreScreen() {
    UiRefsStoreBikes* store = storeBikes();
    const PlayerData* data = playerData();
    if (store == nullptr || data == nullptr) {
        return;
    }
    // Falls back to the ridden bike when nothing valid is on show.
    store->Bike = shownBike() != nullptr ? shownBike() : playerData()->GetBike(data->sbi);
    store->Coins = data->coins;
    store->Stars = data->collectedStars();
    store->Wins = data->multiplayerWins;
    store->BeatenGhosts = data->beatenGhosts;
    store->DaysPlayed = data->daysPlayed;
    store->DaysPlayedInARowMax = data->daysPlayedInARowMax;
    store->WatchedAds = data->watchedAds;
}

// Returns true for every name that belongs to the store, even when the press has no effect, for
// example because the store is hidden or the state is wrong. False means only that the name is not
// one of the store's.
bool Main::handleStoreButton(std::string_view name) {
    if (name == "StoreBikesBtn" || name == "HeaderMenuStoreBikeBtn") {
        // Outside the menu the press is swallowed without opening anything.
        if (State_ == State::Menu) {
            openStoreBikes(name == "HeaderMenuStoreBikeBtn", false);
            // Seen now: the mark that pointed the player here has done its work.
            if (UiRefsMainMenu* menu = screens_.mainMenu.get())
                menu->ShowBikeShopIntro = false;
        }
        return true;
    }
    UiRefsStoreBikes* store = storeBikes();
    const bool shown = store != nullptr && store->isShown();
    if (name == "StoreBikesBackBtn") {
        closeStoreBikes();
        return true;
    }
    if (name == "BikeStoreContineBtn") {
        closeStoreBikes();
        // Continue leads on to the single player screen, unless the level selection is already up
        // or the game has left the menu.
        if (State_ == State::Menu && screens_.singleplayer && !levelSelectionShown()) {
            openMenuScreen(MenuScreen::SinglePlayer);
        }
        return true;
    }
    if (name == "NextBikeBtn" || name == "PreviousBikeBtn") {
        if (shown) {
            name == "NextBikeBtn" ? store->ShowNextBike() : store->ShowPreviousBike();
        }
        return true;
    }
    if (name == "BuyBikeBtn") {
        if (shown) {
            buyShownBike();
        }
        return true;
    }
    if (name == "RewardedVideoInStoreBtn") {
        // Checked again at the press, because an advert may have started or the offer run out
        // since the button was drawn.
        if (shown && _runningAd == RunningAd::None && coinAdvertOffered()) {
            showRewardedVideoMainMenu();
        }
        return true;
    }
    // Indexed by the numeric value of BikePart, so the order must match the enum; otherwise a
    // press would upgrade a different part. Each entry gives two button names: "Tires" makes
    // "UpgradeTiresBtn" for coins and "UpgradeTiresWatchAdBtn" for an advert.
    static constexpr std::string_view PART_BUTTONS[] = {"Tires", "Engine", "Suspension", "Exhaust"};
    for (const BikePart part : BIKE_PARTS) {
        const std::string at =
            std::string("Upgrade") + std::string(PART_BUTTONS[static_cast<size_t>(part)]);
        if (name == at + "Btn") {
            if (shown) {
                buyUpgrade(part);
            }
            return true;
        }
        if (name == at + "WatchAdBtn") {
            if (shown) {
                watchAdForUpgrade(part);
            }
            return true;
        }
    }
    return false;
}

}  // namespace Trelvex
