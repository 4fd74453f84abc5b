#pragma once

namespace engine {
class GameObject;
}

namespace Trelvex {

// Gives every object below `root` (inactive ones included) the rewinders a rewind needs and
// the scene did not give it: a moving body its placement and its motion, a pickup or trigger
// its placement with its on/off flag, and every rewindable script its own record. Objects
// that already carry them keep theirs. Returns the number of rewinders added.
int addMissingRewinders(engine::GameObject& root);

}  // namespace Trelvex
