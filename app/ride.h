#pragma once
#include "options.h"

namespace Trelvex {

// The developer ride (--ride <scene>): the bike on a level scene, driven with the keyboard
// or the on-screen buttons, or held at full throttle when headless. Returns the exit code.
int runRide(const AppOptions& options);

}  // namespace Trelvex
