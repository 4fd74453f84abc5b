#include "game/core/LevelRun.h"
#include "game/core/Main.h"

namespace Trelvex {

// Advances the ghost bike and its clock with the ride's physics.
void Main::updateGhostInGame(bool inPhysicsStep) {
    ride_->GhostStep(inPhysicsStep);
}

// Advances the replay with the physics.
void Main::updateWatchPhysicsStep() {}

}  // namespace Trelvex
