#pragma once
#include "game/sound/Sounds.h"

namespace Trelvex {

// The game's sixteen clips, made in code at start-up: engine loops built from firing pulses
// ringing through exhaust resonances, revving roars, boost whooshes, interface blips, two
// grunts and a short menu tune. Deterministic: the same samples on every run.
Sounds::ClipSet synthesizeSoundClips(int sampleRate = 44100);

}  // namespace Trelvex
