#pragma once
#include <cstdint>
#include <list>

#include "game/data/PlayerLevel.h"

namespace Trelvex {

// A region with its career and crazy levels, in the order they were added. Lists of the player
// data are std::list so that references to an entry stay valid while entries are added.
class PlayerRegion final {
public:
    int32_t nr = 1;
    bool l = true;
    std::list<PlayerLevel> levels;

    PlayerRegion() = default;
    PlayerRegion(int32_t nr_, bool locked_) : nr(nr_), l(locked_) {}

    bool locked() const { return l; }
    void locked(bool value) { l = value; }

    bool operator==(const PlayerRegion&) const = default;
};

}  // namespace Trelvex
