#pragma once
#include "game/data/PlayerDecorationInfos.h"

namespace Trelvex {

class PlayerData;

// The hat store's rules over the player data; the controller saves after a change. Places are
// catalogue indices; -1 is the place before the first hat, where the rider wears none.
namespace HatStore {

// Where the store opens the first time: the first hat of the catalogue the rider wears, else
// the first hat.
int firstIndex(PlayerData& data, const PlayerDecorationInfos& hats);

// The place one step before or after `index`, kept within -1 and the last hat.
int step(const PlayerDecorationInfos& hats, int index, int direction);

// The hat at a place, or null for the empty place and beyond the catalogue.
const PlayerDecorationInfos::Info* hatAt(const PlayerDecorationInfos& hats, int index);

// Showing a place dresses the rider: the empty place takes every hat off, an owned hat is worn
// alone. True when the player data changed.
bool wearShown(PlayerData& data, const PlayerDecorationInfos& hats, int index);

struct Purchase {
    enum class Outcome { NotForSale, AlreadyOwned, ShortOfCoins, Bought };
    Outcome outcome = Outcome::NotForSale;
    int missingCoins = 0;  // of ShortOfCoins
};
// Buys the hat at a place: its price off the coins, owned and worn alone. Short of coins,
// nothing changes.
Purchase buy(PlayerData& data, const PlayerDecorationInfos& hats, int index);

}  // namespace HatStore
}  // namespace Trelvex
