#include "game/core/Main.h"

namespace Trelvex {

// Removes the level, parks the bike, then goes on to LoadLevel or back to the menu.
void Main::updateReset(bool enter, bool exit) {
    (void)enter;
    (void)exit;
}

}  // namespace Trelvex
