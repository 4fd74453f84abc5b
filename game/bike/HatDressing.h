#pragma once
#include <vector>

#include "game/data/PlayerDecoration.h"

namespace engine {
class GameObject;
}

namespace Trelvex {

class PlayerDecorationInfos;

// The rider's and the ghost's hats under a head's hat mount: takes off whatever the mount
// holds, then puts on each hat of the list that the catalogue has, placed as it says and drawn
// over the head (`sortingOrder`). Hats the catalogue lacks are left out; so are all without a
// catalogue. Returns how many were put on.
int dressHats(engine::GameObject& hatMount, const std::vector<PlayerDecoration>& hats,
              const PlayerDecorationInfos* catalogue, int sortingOrder);

}  // namespace Trelvex
