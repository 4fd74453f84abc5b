#include "engine/platform/Log.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"

namespace Trelvex {

// Scores the ride: best times, stars, coins, recordings, uploads, unlocks.
void Main::updateLevelFinished(bool enter, bool exit) {
    if (exit) {
        engine::Log::debug("exit Level Finished");
        return;
    }
    if (enter) {
        ride_->LevelFinishedEnter();
        lastLevelFinishedWithNewHighscore = ride_->result().newBestTime;
        showBikeShopOnMenuEnter =
            showBikeShopOnMenuEnter || ride_->result().showBikeShopOnMenuEnter;
        onRideScoredOnline();
    }
    updateRideScreen();
}

}  // namespace Trelvex
