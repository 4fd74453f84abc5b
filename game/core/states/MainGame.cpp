#include "game/core/Main.h"

namespace Trelvex {

// The ride: bike, rider, ghost, recording, clock and controls.
void Main::updateGame(bool enter, bool exit) {
    (void)enter;
    (void)exit;
}

}  // namespace Trelvex
