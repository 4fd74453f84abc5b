#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/data/JsonFields.h"

namespace Trelvex {

// The global best times last downloaded ("savegame-initial-data-cache.dat"). The records are
// kept exactly as the online service sent them; the online client turns them into its own
// highscore records.
class PlayerDataInitialDataCache final {
public:
    std::vector<OrderedJson> GlobalHighscores;

    // The first record whose "levelId" equals `levelId`, or nullptr.
    const OrderedJson* GetGlobalHighscoreForLevel(std::string_view levelId) const;

    std::string serialize() const;
    // Throws for text that is not JSON or not a cache object.
    static PlayerDataInitialDataCache parse(std::string_view text);

    bool operator==(const PlayerDataInitialDataCache&) const = default;
};

}  // namespace Trelvex
