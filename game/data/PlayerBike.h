#pragma once
#include <cstdint>
#include <optional>

namespace Trelvex {

// The four parts of a bike the store upgrades, in the order of their counts u0 to u3.
enum class BikePart : int32_t { Tires = 0, Engine = 1, Suspension = 2, Exhaust = 3 };
inline constexpr BikePart BIKE_PARTS[] = {BikePart::Tires, BikePart::Engine, BikePart::Suspension,
                                          BikePart::Exhaust};

// A bike of the player: lock flag and upgrade counts are saved; price, ratings and
// requirements come from the catalogue at every start.
class PlayerBike final {
public:
    using Value = std::optional<int32_t>;

    int32_t id = 1;
    bool l = true;
    int32_t u0 = 0;  // tires
    int32_t u1 = 0;  // engine
    int32_t u2 = 0;  // suspension
    int32_t u3 = 0;  // exhaust

    // Not saved.
    Value coins, topspeed, acceleration, handling, boost;
    Value beatenGhosts, collectedStars, collectedStarsInRegion, multiplayerWins, watchedAds,
        daysPlayed, daysPlayedInARow, beatenFriends, beatenFriendsInRegion;

    PlayerBike() = default;
    PlayerBike(int32_t id_, bool locked_) : id(id_), l(locked_) {}

    // Sets the fourteen catalogue values; a watchedAds requirement of 0 is stored as none.
    PlayerBike& loadData(Value coins_, Value topspeed_, Value acceleration_, Value handling_,
                         Value boost_, Value beatenGhosts_, Value collectedStars_,
                         Value collectedStarsInRegion_, Value multiplayerWins_, Value watchedAds_,
                         Value daysPlayed_, Value daysPlayedInARow_, Value beatenFriends_,
                         Value beatenFriendsInRegion_);
    // Copies the fourteen catalogue values of `other`.
    void copyCatalogueValuesFrom(const PlayerBike& other);

    bool locked() const { return l; }
    void locked(bool value) { l = value; }
    int32_t upgradeNrOfTires() const { return u0; }
    void upgradeNrOfTires(int32_t value) { u0 = value; }
    int32_t upgradeNrOfEngine() const { return u1; }
    void upgradeNrOfEngine(int32_t value) { u1 = value; }
    int32_t upgradeNrOfSuspension() const { return u2; }
    void upgradeNrOfSuspension(int32_t value) { u2 = value; }
    int32_t upgradeNrOfExhaust() const { return u3; }
    void upgradeNrOfExhaust(int32_t value) { u3 = value; }

    // The upgrade count of a part.
    int32_t& upgrades(BikePart part) {
        return part == BikePart::Tires        ? u0
               : part == BikePart::Engine     ? u1
               : part == BikePart::Suspension ? u2
                                              : u3;
    }
    int32_t upgrades(BikePart part) const { return const_cast<PlayerBike&>(*this).upgrades(part); }

    bool operator==(const PlayerBike&) const = default;
};

}  // namespace Trelvex
