#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/ghosts/WatchReplay.h"

namespace Trelvex {

// Advances the ghost bike and its clock with the ride's physics.
void Main::updateGhostInGame(bool inPhysicsStep) {
    ride_->GhostStep(inPhysicsStep);
}

// Advances the replay with the physics, once the player has tapped and while not paused.
void Main::updateWatchPhysicsStep() {
    if (!watchInitialized || !watchFirstTapHappened || watchPaused) {
        return;
    }
    watch_->step(world().time().fixedDeltaTime());
}

}  // namespace Trelvex
