#include "game/core/Main.h"

namespace Trelvex {

// Moves through the recorded history of the ride.
void Main::updateGameRewind(bool enter, bool exit) {
    (void)enter;
    (void)exit;
}

}  // namespace Trelvex
