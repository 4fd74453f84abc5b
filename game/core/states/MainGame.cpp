#include "engine/platform/Log.h"
#include "game/bike/Bike.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/level/Cameraman2D.h"
#include "game/sound/Sounds.h"

namespace Trelvex {

// The ride: bike, rider, ghost, recording, clock and controls.
void Main::updateGame(bool enter, bool exit) {
    LevelRun& run = *ride_;
    if (exit) {
        engine::Log::debug("exit Game");
        run.GameExit();
        setInGameControlsShown(false);
        // Only the ride loop writes the boost effect: a crash or a finish with the booster
        // held would keep the roll and the tint through the rewind and into the next start.
        if (Cameraman2D* c = cameraman()) {
            c->BoostEffectEnabled = false;
        }
        return;
    }
    if (enter && gameWasRewinding) {
        resumeAfterRewind();  // and this frame's ride goes on below
    } else if (enter) {
        lastLevelFinishedWithNewHighscore = false;
        // A crash or a restart inside a slow-motion area never saw it end.
        if (Sounds* s = sounds()) {
            s->Pitch = 1.0f;
        }
        run.GameEnter();
        showLoadingScreen(false);
        onRideScreenEntered();
        return;
    }
    run.controls = bikeControls();
    run.GameFrame();
    if (Cameraman2D* c = cameraman(); c != nullptr && run.bike() != nullptr) {
        c->BoostEffectEnabled = run.controls.bikeBoost && run.bike()->BoosterFuel() > 0.0f;
    }
    updateRideScreen();
}

}  // namespace Trelvex
