// The hat store: opening and closing it, browsing (which dresses the rider), buying.
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdProvider.h"
#include "game/core/Main.h"
#include "game/core/states/MainHatsRules.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsMenuHeader.h"
#include "game/ui/UiRefsStoreDecorations.h"
#include "game/util/Localize.h"

namespace Trelvex {

// Presses enter through handleHatButtonPress, which opens or closes the store, moves one place
// along the catalogue or buys. Opening, moving and a purchase that went through all pass
// showHatAt, which fills the store's public fields from the player data. The shared state is the
// store's _currentDecoPrefabHandleIndex, a catalogue index with -1 for no hat. The HatStore rules
// change the player data, and the code here saves it. updateHatStore separately keeps the header
// button and the coin count current.
UiRefsStoreDecorations* Main::hatStore() const {
    return hatStore_.get();
}

bool Main::hatStoreOffered() const {
    return setup_.hats != nullptr && !setup_.hats->Infos.empty() && showCoins();
}

void Main::openHatStore(bool shown) {
    UiRefsStoreDecorations* store = hatStore();
    PlayerData* data = playerData();
    // Asking for the state the store is already in does nothing, so a repeated press neither saves
    // nor dresses the rider again.
    if (store == nullptr || data == nullptr || !setup_.hats || shown == store->isShown()) {
        return;
    }
    if (!shown) {
        store->setIsShown(false);
        return;
    }
    // An opening during State::Init does not count as seen by the player. Otherwise the flag is
    // saved once, the first time.
    if (state() != State::Init && !data->storeShownAtLeastOnce) {
        data->storeShownAtLeastOnce = true;
        savePlayerData();
    }
    // Only the first opening picks a place; later ones return to where the player last browsed.
    if (store->_currentDecoPrefabHandleIndex ==
        UiRefsStoreDecorations::DECO_SELECTION_NOT_INITIALIZED) {
        store->_currentDecoPrefabHandleIndex = HatStore::firstIndex(*data, *setup_.hats);
    }
    // The fields are filled before the store appears, so it never opens on stale contents.
    showHatAt(store->_currentDecoPrefabHandleIndex);
    store->setIsShown(true);
}

void Main::showHatAt(int index) {
    UiRefsStoreDecorations* store = hatStore();
    PlayerData* data = playerData();
    if (store == nullptr || data == nullptr || !setup_.hats) {
        return;
    }
    const PlayerDecorationInfos& hats = *setup_.hats;
    store->_currentDecoPrefabHandleIndex = index;
    // This comes before the fields are set, because ShowEquipped below reads what the rider wears
    // now. Nothing is saved when the step changed nothing.
    if (HatStore::wearShown(*data, hats, index)) {
        savePlayerData();
    }
    const PlayerDecorationInfos::Info* hat = HatStore::hatAt(hats, index);
    if (hat == nullptr) {
        store->resetRotation();
    }
    store->model = hat != nullptr ? hat->sprite : nullptr;
    store->nameKey = hat != nullptr ? "hat" + hat->name : std::string();
    // An empty price means there is no hat here, which differs from a hat that costs 0.
    store->price = hat != nullptr ? std::optional<int>(hat->costInCoins) : std::nullopt;
    store->ShowBuyBtn = hat != nullptr && !data->HasDecorationUnlocked(hat->Id);
    store->ShowEquipped = hat != nullptr && data->HasDecorationEquipped(hat->Id);
    store->ShowPrevBtn = index >= 0;
    // With three hats, -1 offers only next, 0 and 1 offer both arrows, and 2 only previous. The
    // cast keeps the sum signed: an empty catalogue gives -1 < -1, so no next arrow, where
    // unsigned arithmetic would wrap.
    store->ShowNextBtn = index < static_cast<int>(hats.Infos.size()) - 1;
    store->refresh(0.0f);
    // Keys and controllers stay on the arrows: on the next one while there is one.
    if (events_) {
        engine::GameObject* focus =
            store->ShowNextBtn ? store->NextDecoHatBtn.get() : store->PrevDecoHatBtn.get();
        if (focus != nullptr) {
            events_->setSelected(focus);
        }
    }
}

void Main::buyShownHat() {
    UiRefsStoreDecorations* store = hatStore();
    PlayerData* data = playerData();
    if (store == nullptr || data == nullptr || !setup_.hats) {
        return;
    }
    const int index = store->_currentDecoPrefabHandleIndex;
    // Copies are taken first because buy changes the player data in memory before anything is
    // saved.
    const int coinsBefore = data->coins;
    const std::string ownedBefore = data->unlockedDecos;
    const std::string wornBefore = data->equippedDecos;
    const HatStore::Purchase purchase = HatStore::buy(*data, *setup_.hats, index);
    if (purchase.outcome == HatStore::Purchase::Outcome::ShortOfCoins) {
        openOutOfCoins(purchase.missingCoins);
        return;
    }
    if (purchase.outcome != HatStore::Purchase::Outcome::Bought) {
        return;
    }
    // Coins and hat go into the save together, or neither stays.
    if (!savePlayerData()) {
        data->coins = coinsBefore;
        data->RestoreDecorations(ownedBefore, wornBefore);
        reportPurchaseNotSaved("buy_hat_fail:");
    } else {
        store->restartBoughtEffect();
        if (Sounds* s = sounds()) {
            s->Play(Sounds::Clip::Upgrade, 1.0f);
        }
    }
    // Reached after a saved and after a rolled-back purchase alike, so the buy button and the worn
    // mark match the data again.
    showHatAt(index);
}

bool Main::handleHatButtonPress(std::string_view name) {
    UiRefsStoreDecorations* store = hatStore();
    // Tested before the check for a shown store, since this button is what opens it.
    if (name == "HeaderMenuStoreDecoBtn") {
        openHatStore(true);
        return true;
    }
    if (store == nullptr || !store->isShown()) {
        return false;
    }
    if (name == UiRefsStoreDecorations::BACK_BUTTON) {
        openHatStore(false);
        return true;
    }
    // Only the store's own arrows and buy button (other screens may hold look-alike names).
    const int index = store->_currentDecoPrefabHandleIndex;
    if (name.find("PrevDecoHatBtn") != std::string_view::npos) {
        // A press on an arrow that is not offered is still reported as handled, but moves nothing.
        if (setup_.hats && store->ShowPrevBtn) {
            showHatAt(HatStore::step(*setup_.hats, index, -1));
        }
        return true;
    }
    if (name.find("NextDecoHatBtn") != std::string_view::npos) {
        if (setup_.hats && store->ShowNextBtn) {
            showHatAt(HatStore::step(*setup_.hats, index, +1));
        }
        return true;
    }
    if (name.find("BuyDecoBtn") != std::string_view::npos) {
        buyShownHat();
        return true;
    }
    return false;
}

void Main::updateHatStore() {
    if (UiRefsMenuHeader* header = screens_.header.get()) {
        header->ShowStoreDecoBtn = hatStoreOffered();
    }
    UiRefsStoreDecorations* store = hatStore();
    if (store == nullptr || !store->isShown()) {
        return;
    }
    if (const PlayerData* data = playerData()) {
        store->Coins = data->coins;
    }
    store->ShowRewardedVideoAds = coinAdvertOffered();
}

}  // namespace Trelvex
