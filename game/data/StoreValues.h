#pragma once
#include <string>
#include <vector>

namespace Trelvex {

class PlayerData;

// Repairs the values of a save that the store relies on and a hand-edited or damaged save may
// break: coins below 0 become 0, an upgrade count outside 0 to 20 is brought inside. Returns
// one line per repair (also logged as a warning); empty for a sound save.
std::vector<std::string> clampStoreValues(PlayerData& data);

}  // namespace Trelvex
