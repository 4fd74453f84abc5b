#pragma once
#include "options.h"

namespace Trelvex {

// The developer entry --level <level id>: the level's ride as the menu starts it (Reset,
// LoadLevel, Game) with the in-game screen, keyboard and on-screen buttons, and the player's
// save files. Headless, it taps start and holds the throttle. Returns the exit code.
int runLevel(const AppOptions& options);

}  // namespace Trelvex
