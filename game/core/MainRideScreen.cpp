// What the controller shows over a ride: the in-game screen's fields, the loading screen and
// the short-message overlay.
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "game/bike/Bike.h"
#include "game/core/LevelResults.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "game/ui/InGameScreen.h"

namespace Trelvex {

void Main::onRideScreenEntered() {
    InGameScreen* sc = inGameScreen();
    if (sc == nullptr) {
        return;
    }
    sc->gameObject().setActive(true);
    updateRideScreen();
}

void Main::hideRideScreen() {
    if (InGameScreen* sc = inGameScreen()) {
        sc->gameObject().setActive(false);
    }
}

void Main::setInGameControlsShown(bool shown) {
    if (InGameScreen* sc = inGameScreen()) {
        sc->ShowControls = shown;
    }
}

void Main::updateRideScreen() {
    InGameScreen* screen = inGameScreen();
    if (screen == nullptr) {
        return;
    }
    InGameScreen& sc = *screen;
    const LevelRun& run = *ride_;
    const State phase = State_;
    const PlayerLevel* level = run.rideLevel();
    if (level != nullptr) {
        sc.Star0Time = level->star0Time;
        sc.Star1Time = level->star1Time;
        sc.Star2Time = level->star2Time;
    }
    sc.StartOverlay = phase == State::Game && run.gameInitialized && !run.gameFirstTapHappened;
    sc.Paused = run.gamePaused && (phase == State::Game || phase == State::GameOver);
    sc.Retry = phase == State::GameOver;
    sc.CanRetryFromCheckpoint = run.lastCheckpointPos.has_value();
    sc.LevelFinished = phase == State::LevelFinished;
    sc.CurrentTime = run.LevelTime;
    if (phase == State::Game || phase == State::GameOver) {
        if (run.oldRecording != nullptr && run.oldRecording->HasSteps()) {
            sc.BestTime = run.oldRecording->time;
        } else if (level != nullptr) {
            sc.BestTime = level->pbt;
        }
        sc.NewBestTime = false;
        sc.OldBestTime.reset();
    } else if (phase == State::LevelFinished) {
        const LevelFinishResult& r = run.result();
        if (r.bestTimeShown) {
            sc.BestTime = r.bestTimeShown;
        }
        sc.NewBestTime = r.newBestTime;
        sc.OldBestTime = r.oldBestTime;
        sc.CoinRewardForWin = r.coinRewardForWin;
        sc.AllowPlayernameInput = r.allowPlayernameInput;
        if (playerData() != nullptr) {
            sc.LastPlayerHighscoreName = playerData()->lastHighscorePlayerName;
        }
    }
    if ((phase == State::LevelFinished || phase == State::GameOver) && playerData() != nullptr) {
        sc.StarsTotal = playerData()->collectedStars();
        sc.CoinsTotal = playerData()->coins;
    }
    sc.BoosterFuel = run.bike() != nullptr ? run.bike()->BoosterFuel() : 0.0f;
    sc.ShowControls = phase == State::Game;
}

}  // namespace Trelvex
