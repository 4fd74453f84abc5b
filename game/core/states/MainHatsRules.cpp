/*
 * Turns a catalogue place into changes of the player data. wearShown and buy both resolve the
 * place through hatAt, whose null means a bare head in the first and nothing for sale in the
 * second. Both put a hat on by clearing every worn one first, and neither saves.
 */
#include "game/core/states/MainHatsRules.h"

#include <algorithm>

#include "game/data/PlayerData.h"

namespace Trelvex::HatStore {

namespace {
void takeOffAll(PlayerData& data) {
    // A local copy, so the loop stays valid when UnequipDecoration changes the equipped list.
    const std::vector<PlayerDecoration> worn = data.GetEquippedDecorations();
    for (PlayerDecoration hat : worn) {
        data.UnequipDecoration(hat);
    }
}
}  // namespace

int firstIndex(PlayerData& data, const PlayerDecorationInfos& hats) {
    for (size_t i = 0; i < hats.Infos.size(); ++i) {
        if (data.HasDecorationEquipped(hats.Infos[i].Id)) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int step(const PlayerDecorationInfos& hats, int index, int direction) {
    const int last = static_cast<int>(hats.Infos.size()) - 1;
    const int next = index + (direction < 0 ? -1 : 1);
    // With three hats last is 2: forward from 2 gives 3 and is held at 2, backward from -1 gives
    // -2 and is held at -1. An empty catalogue makes last -1, so every step ends there.
    return next < -1 ? -1 : next > last ? std::max(last, -1) : next;
}

const PlayerDecorationInfos::Info* hatAt(const PlayerDecorationInfos& hats, int index) {
    return index >= 0 && static_cast<size_t>(index) < hats.Infos.size()
               ? &hats.Infos[static_cast<size_t>(index)]
               : nullptr;
}

bool wearShown(PlayerData& data, const PlayerDecorationInfos& hats, int index) {
    const PlayerDecorationInfos::Info* hat = hatAt(hats, index);
    if (hat == nullptr) {
        if (!data.HasAnyDecorationsEquipped()) {
            return false;
        }
        takeOffAll(data);
        return true;
    }
    if (!data.HasDecorationUnlocked(hat->Id) || data.HasDecorationEquipped(hat->Id)) {
        return false;
    }
    takeOffAll(data);
    data.EquipDecoration(hat->Id);
    return true;
}

Purchase buy(PlayerData& data, const PlayerDecorationInfos& hats, int index) {
    const PlayerDecorationInfos::Info* hat = hatAt(hats, index);
    if (hat == nullptr) {
        return {};
    }
    if (data.HasDecorationUnlocked(hat->Id)) {
        return {Purchase::Outcome::AlreadyOwned, 0};
    }
    if (data.coins < hat->costInCoins) {
        // A price of 50 against 30 coins reports 20 missing.
        return {Purchase::Outcome::ShortOfCoins, hat->costInCoins - data.coins};
    }
    data.coins -= hat->costInCoins;
    data.UnlockDecoration(hat->Id);
    takeOffAll(data);
    data.EquipDecoration(hat->Id);
    return {Purchase::Outcome::Bought, 0};
}

}  // namespace Trelvex::HatStore
