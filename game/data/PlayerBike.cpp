/*
 * Fills and copies the bike values that are not part of the save. loadData sets them on a bike,
 * and copyCatalogueValuesFrom carries them over to the bike the player already has, as
 * PlayerData::AddBike does. Both leave id, lock flag and upgrade counts alone.
 */
#include "game/data/PlayerBike.h"

namespace Trelvex {

PlayerBike& PlayerBike::loadData(Value coins_, Value topspeed_, Value acceleration_,
                                 Value handling_, Value boost_, Value beatenGhosts_,
                                 Value collectedStars_, Value collectedStarsInRegion_,
                                 Value multiplayerWins_, Value watchedAds_, Value daysPlayed_,
                                 Value daysPlayedInARow_, Value beatenFriends_,
                                 Value beatenFriendsInRegion_) {
    coins = coins_;
    topspeed = topspeed_;
    acceleration = acceleration_;
    handling = handling_;
    boost = boost_;
    beatenGhosts = beatenGhosts_;
    collectedStars = collectedStars_;
    collectedStarsInRegion = collectedStarsInRegion_;
    multiplayerWins = multiplayerWins_;
    // An empty optional is not equal to 0 and passes through unchanged: 0 becomes empty, 3 stays
    // 3.
    watchedAds = watchedAds_ == 0 ? Value{} : watchedAds_;
    daysPlayed = daysPlayed_;
    daysPlayedInARow = daysPlayedInARow_;
    beatenFriends = beatenFriends_;
    beatenFriendsInRegion = beatenFriendsInRegion_;
    return *this;
}

// A new catalogue value must be copied here too, or bikes read from a save would keep it empty.
void PlayerBike::copyCatalogueValuesFrom(const PlayerBike& other) {
    coins = other.coins;
    topspeed = other.topspeed;
    acceleration = other.acceleration;
    handling = other.handling;
    boost = other.boost;
    beatenGhosts = other.beatenGhosts;
    collectedStars = other.collectedStars;
    collectedStarsInRegion = other.collectedStarsInRegion;
    multiplayerWins = other.multiplayerWins;
    watchedAds = other.watchedAds;
    daysPlayed = other.daysPlayed;
    daysPlayedInARow = other.daysPlayedInARow;
    beatenFriends = other.beatenFriends;
    beatenFriendsInRegion = other.beatenFriendsInRegion;
}

}  // namespace Trelvex
