#include "engine/platform/Log.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"

namespace Trelvex {

// The ride: bike, rider, ghost, recording, clock and controls.
void Main::updateGame(bool enter, bool exit) {
    LevelRun* run = levelRun();
    if (exit) {
        engine::Log::debug("exit Game");
        if (run != nullptr) {
            run->GameExit();
        }
        return;
    }
    if (run == nullptr) {
        return;
    }
    if (enter) {
        gameFirstTapHappened = false;
        run->GameEnter();
        gameInitialized = run->gameInitialized;
        targetTimeScale = run->targetTimeScale;
        return;
    }
    // The first tap on the start button (or the screen) starts the clock.
    gameFirstTapHappened = gameFirstTapHappened || run->gameFirstTapHappened;
    if (gameFirstTapHappened) {
        run->FirstTap();
    }
    run->controls = bikeControls();
    run->GameFrame();
}

}  // namespace Trelvex
