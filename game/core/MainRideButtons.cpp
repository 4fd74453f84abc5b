#include <string_view>

#include "game/core/LevelRun.h"
#include "game/core/Main.h"

namespace Trelvex {

namespace {

bool isAnyOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) {
        if (name == n) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Every ride and every way back to the menu passes through Reset, so the level is removed and
// the bike parked before anything else happens.
void Main::restartRide(bool fromCheckpoint) {
    LevelRun* run = ride_.get();
    if (run->gameWasPaused) {
        updateTimeScale(run->gameTimeScaleBeforePause);
    }
    run->gamePaused = false;
    run->gameWasPaused = false;
    // A checkpoint leaves the flag set; only a retry may use it.
    run->restartingFromCheckpoint = fromCheckpoint && run->lastCheckpointPos.has_value();
    resetProceedToMenu = false;
    ChangeStateTo(State::Reset);
}

void Main::leaveRideToMenu() {
    LevelRun* run = ride_.get();
    if (run->gameWasPaused) {
        updateTimeScale(run->gameTimeScaleBeforePause);
    }
    run->gamePaused = false;
    run->gameWasPaused = false;
    resetProceedToMenu = true;
    ChangeStateTo(State::Reset);
}

bool Main::handleRideButtonPress(std::string_view name) {
    const bool pausePanel = isAnyOf(name, {"InGamePauseBtn", "InGamePauseResumeBtn",
                                           "InGamePauseRestartBtn", "InGamePauseExitBtn"});
    const bool finishedPanel =
        isAnyOf(name, {"InGameLevelFinishedRestartBtn", "InGameEventLevelFinishedRestartBtn",
                       "InGameLevelFinishedResumeBtn", "InGameEventLevelFinishedResumeBtn"});
    if (name != "InGameStartLevelBtn" && name != "InGameRetryExitBtn" && !pausePanel &&
        !finishedPanel) {
        return false;
    }
    const State panelState = finishedPanel                  ? State::LevelFinished
                             : name == "InGameRetryExitBtn" ? State::GameOver
                                                            : State::Game;
    LevelRun* run = ride_.get();
    // The pause works over the crash too (the bike still rolls there).
    const bool pauseAfterCrash =
        State_ == State::GameOver && (name == "InGamePauseBtn" || name == "InGamePauseResumeBtn");
    // A late click on a panel that is fading out must not act in the next state.
    if (run == nullptr || (State_ != panelState && !pauseAfterCrash) || stateChanged_) {
        return true;
    }
    if (name == "InGameStartLevelBtn") {
        run->gameFirstTapHappened = true;
    } else if (name == "InGamePauseBtn") {
        run->gamePaused = true;
    } else if (name == "InGamePauseResumeBtn") {
        run->gamePaused = false;
    } else if (name == "InGamePauseRestartBtn" || name == "InGameLevelFinishedRestartBtn" ||
               name == "InGameEventLevelFinishedRestartBtn") {
        // The finish has already moved the selection on to the next level for the menu; a
        // restart from the results rides the level just finished again.
        if (name == "InGameLevelFinishedRestartBtn" && !run->levelId().empty()) {
            selectLevel(run->levelId());
        }
        restartRide(false);
    } else {
        if (name == "InGameLevelFinishedResumeBtn") {
            continueToLevelDetails();
        }
        leaveRideToMenu();
    }
    return true;
}

bool Main::handleRideButtonRelease(std::string_view name) {
    if (name != "InGameRestartBtn" && name != "InGameRetryFromCheckpointBtn") {
        return false;
    }
    // The header's restart works throughout the ride, not only on the crash panel.
    if ((State_ == State::GameOver || State_ == State::Game) && ride_ != nullptr &&
        !stateChanged_) {
        restartRide(true);
    }
    return true;
}

}  // namespace Trelvex
