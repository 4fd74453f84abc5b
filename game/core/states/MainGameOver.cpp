#include "engine/platform/Log.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"

namespace Trelvex {

// The crash and the retry panel.
void Main::updateGameOver(bool enter, bool exit) {
    if (exit) {
        engine::Log::debug("exit GameOver");
        return;
    }
    LevelRun& run = *ride_;
    if (enter) {
        run.GameOverEnter();
        chooseRewindPayment();
        // Every third crash may bring a break, over the crash panel: the retry that follows
        // then starts without waiting.
        if (const PlayerData* data = playerData();
            data != nullptr && data->crashes % COMMERCIAL_BREAK_EVERY_CRASHES == 0) {
            tryShowCommercialBreakDialog();
        }
        updateRideScreen();
        return;
    }
    // The pause works here too, without a first tap.
    if (run.gamePaused && !run.gameWasPaused) {
        run.gameTimeScaleBeforePause = world().time().timeScale();
        updateTimeScale(0.0f);
        run.gameWasPaused = true;
    } else if (!run.gamePaused && run.gameWasPaused) {
        run.gameWasPaused = false;
        updateTimeScale(run.gameTimeScaleBeforePause);
    }
    updateRideScreen();
    // A rewind offer was taken (paid, or its advert watched).
    if (gameRewindMode != GameRewindMode::None) {
        ChangeStateTo(State::GameRewind);
    }
}

}  // namespace Trelvex
