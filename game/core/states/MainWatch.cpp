#include "game/core/Main.h"

namespace Trelvex {

// The replay of downloaded recordings.
void Main::updateWatch(bool enter, bool exit) {
    (void)enter;
    (void)exit;
}

}  // namespace Trelvex
