#include "game/core/Main.h"

namespace Trelvex {

// The crash and the retry panel.
void Main::updateGameOver(bool enter, bool exit) {
    (void)enter;
    (void)exit;
}

}  // namespace Trelvex
