#include "game/core/Main.h"

namespace Trelvex {

// The menus: time scale, unlocks, prompts and the remembered screen.
void Main::updateMenu(bool enter, bool exit) {
    (void)enter;
    (void)exit;
}

}  // namespace Trelvex
