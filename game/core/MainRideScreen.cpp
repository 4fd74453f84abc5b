// What the controller shows over a ride: the in-game screen's fields, every frame of the
// ride's states.
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "game/bike/Bike.h"
#include "game/core/Config.h"
#include "game/core/LevelResults.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "game/input/MainControls.h"
#include "game/server/data/EventData.h"
#include "game/ui/UISettingsAssignCustomTouch.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameLevelFinishedCtn.h"
#include "game/ui/UiRefsGameRetryCtn.h"
#include "game/ui/UiRefsGameTouchLayout.h"

namespace Trelvex {

void Main::wireRideScreen() {
    inGameScreen_.reset(world().findObjectOfType<UiRefsGame>(true));
    if (UiRefsGame* screen = inGameScreen_.get()) {
        if (UiRefsGameLevelFinishedCtn* finished = screen->levelFinishedPanel()) {
            finished->OnHighscoreNameInputEndEdit = [this](const std::string& name) {
                OnHighscoreNameInputEndEdit(name);
            };
        }
    }
}

void Main::onRideScreenEntered() {
    UiRefsGame* screen = inGameScreen();
    if (screen == nullptr) {
        return;
    }
    screen->playerData = playerData();
    // Before it is shown: a layout never customised is the scheme's default, kept from now on
    // as the player first saw it (the touch layout editor starts from it).
    screen->ControlScheme = ControlScheme;
    if (PlayerData* data = playerData(); data != nullptr && !data->touchLayoutStored) {
        UISettingsAssignCustomTouch::ResetTo(speedOnLeftSideByDefault(ControlScheme), nullptr,
                                             nullptr, nullptr, nullptr, nullptr, data);
    }
    // The level ridden, by its running number (the finish moves the selection on later).
    rideLevelTotalNr_ = playerData() != nullptr && ride_->rideLevel() != nullptr
                            ? getSelectedPlayerLevelTotalNr(*playerData())
                            : -1;
    screen->Retry = false;
    screen->ShowControls = true;
    screen->ShowHeader = true;
    screen->setIsShown(true);
    updateRideScreen();
}

void Main::hideRideScreen() {
    if (UiRefsGame* screen = inGameScreen()) {
        screen->setIsShown(false);
    }
}

void Main::setInGameControlsShown(bool shown) {
    if (UiRefsGame* screen = inGameScreen()) {
        screen->ShowControls = shown;
    }
}

void Main::updateRideScreen() {
    UiRefsGame* screen = inGameScreen();
    if (screen == nullptr) {
        return;
    }
    UiRefsGame& sc = *screen;
    LevelRun& run = *ride_;
    const State phase = State_;
    PlayerData* data = playerData();
    const PlayerLevel* level = run.rideLevel();
    if (level != nullptr) {
        sc.Star0Time = level->star0Time;
        sc.Star1Time = level->star1Time;
        sc.Star2Time = level->star2Time;
    }
    sc.ControlScheme = ControlScheme;
    sc.StartOverlay = phase == State::Game && run.gameInitialized && !run.gameFirstTapHappened;
    // A pause asked for before the first tap takes effect, and shows, once the ride runs.
    sc.Paused = run.gamePaused &&
                ((phase == State::Game && run.gameFirstTapHappened) || phase == State::GameOver);
    sc.Retry = phase == State::GameOver;
    // An event ride ends on the event panel (onEventRideScored), never on the level's.
    const bool eventRide = run.setup().highscoreType == HighscoreType::Event && run.setup().event;
    sc.LevelFinished = phase == State::LevelFinished && !eventRide;
    if (phase != State::LevelFinished) {
        sc.EventLevelFinished = false;
    }
    sc.CurrentTime = run.LevelTime;
    sc.RewindTimeCoinCosts = Config::REWIND_COIN_COSTS;
    sc.RewindTimePayment = rewindPayment_;
    if (phase == State::Game || phase == State::GameOver) {
        if (run.oldRecording != nullptr && run.oldRecording->HasSteps()) {
            sc.BestTime = run.oldRecording->time;
        } else if (level != nullptr) {
            sc.BestTime = level->pbt;
        } else {
            sc.BestTime.reset();
        }
        sc.NewBestTime = false;
        sc.OldBestTime = level != nullptr ? std::optional(level->pbt) : std::nullopt;
        const Server::Data::EventData* event =
            eventRide ? getEventDataFromCache(run.setup().event->eventUniqueId) : nullptr;
        sc.BestEventTime =
            event != nullptr ? std::optional(event->GetTopTimeLimitFloat()) : std::nullopt;
    } else if (phase == State::LevelFinished) {
        const LevelFinishResult& r = run.result();
        if (r.bestTimeShown) {
            sc.BestTime = r.bestTimeShown;
        }
        sc.NewBestTime = r.newBestTime;
        sc.LevelFinishedWithNewHighscore = r.newBestTime;
        sc.OldBestTime = r.oldBestTime;
        if (UiRefsGameLevelFinishedCtn* finished = sc.levelFinishedPanel()) {
            finished->CoinRewardForWin = r.coinRewardForWin;
            finished->AllowPlayernameInput = r.allowPlayernameInput;
            if (data != nullptr) {
                finished->LastPlayerHighscoreName = data->lastHighscorePlayerName;
            }
        }
    }
    if (data != nullptr) {
        if (UiRefsGameLevelFinishedCtn* finished = sc.levelFinishedPanel()) {
            finished->StarsTotal = data->collectedStars();
            finished->CoinsTotal = data->coins;
        }
        if (UiRefsGameRetryCtn* retry = sc.retryPanel()) {
            retry->StarsTotal = data->collectedStars();
            retry->CoinsTotal = data->coins;
            retry->CanRetryFromCheckpoint = run.lastCheckpointPos.has_value();
            retry->ShowRewindOffers = run.rewindWindow().has_value();
        }
        sc.LastUnlockedLevel = getLastUnlockedPlayerLevelTotalNr(*data);
        sc.Level = rideLevelTotalNr_;
    }
    const Bike* bike = run.bike();
    sc.BoosterFuel = bike != nullptr ? bike->BoosterFuel() : 0.0f;
    // The drive buttons also show for the countdown after a rewind, for the fingers to be in
    // place when the ride goes on.
    sc.ShowControls = phase == State::Game ||
                      (phase == State::GameRewind && gameRewindMode == GameRewindMode::CountDown);
    // The stunt the bike reported, shown once.
    if (run.inGamePerformedStunt) {
        sc.Stunt = run.inGamePerformedStunt;
        run.inGamePerformedStunt.reset();
    }
    const BikeControls& c = run.controls;
    sc.SpeedBtnPressed = c.bikeSpeedUp;
    sc.BrakeBtnPressed = c.bikeBrake;
    sc.BoostBtnPressed = c.bikeBoost;
    sc.TiltLeftBtnPressed = c.bikeTiltLeft;
    sc.TiltRightBtnPressed = c.bikeTiltRight;
    if (controls_) {
        sc.LastInputDevice = controls_->devices().lastUsed();
        // Every desktop has a keyboard; the drive buttons step aside once the player drives
        // by keys, and come back with the mouse or a finger.
        sc.KeyboardConnected = sc.LastInputDevice == InputDevice::Keyboard;
    }
}

}  // namespace Trelvex
