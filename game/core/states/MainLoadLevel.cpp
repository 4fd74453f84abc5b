#include "game/core/Main.h"

namespace Trelvex {

// Loads the level scene of the selection and finds its root.
void Main::updateLoadLevel(bool enter, bool exit) {
    (void)enter;
    (void)exit;
}

}  // namespace Trelvex
