#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bike/Bike.h"
#include "game/core/Config.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameRewind.h"

namespace Trelvex {

namespace {

// The countdown ends a hair before three whole seconds, so that its last number (1) is shown
// for a full second at most and never a frame of 0 first.
constexpr double COUNT_DOWN_SECONDS = 2.99;

}  // namespace

// Moves through the recorded history of the ride. The world stands still the whole time:
// the time scale is 0, so the restored positions and velocities are what the physics goes on
// from.
void Main::updateGameRewind(bool enter, bool exit) {
    LevelRun& run = *ride_;
    UiRefsGame* screen = inGameScreen();
    UiRefsGameRewind* panel = screen != nullptr ? screen->rewindPanel() : nullptr;
    if (enter) {
        engine::Log::debug("enter GameRewind");
        if (screen != nullptr) {
            screen->LevelFinished = false;
            screen->StartOverlay = false;
            screen->Paused = false;
            screen->Retry = false;
            screen->ShowControls = false;
            screen->ShowHeader = false;
            screen->Rewind = true;
        }
        if (panel != nullptr) {
            panel->SetMode(gameRewindMode);
            panel->SetCountDown(0);
            panel->ShowBtns(true);
        }
        updateTimeScale(0.0f);
        run.gamePaused = false;
        run.gameWasPaused = false;
        bikeControls() = {};
        run.controls = {};
        if (Bike* b = run.bike()) {
            b->DontBoost();
            b->SlowDown();
            b->DontBrake();
            b->StopTilt();
        }
        rewindTimeDelta = 0;
        rewindTargetTime = run.rewindTime;
        if (run.rewindWindow()) {
            // The panel opens on a moment worth going on from, not on the crash itself.
            rewindTargetTime = resumeMomentAfterCrash();
            rewindTimeDelta = rewindTargetTime - run.rewindTime;
            restoreRewindTarget();
            // It stays there until the player scrubs, and Play can be pressed at once.
            gameRewindModeChanged = false;
        }
        if (panel != nullptr) {
            panel->SetWoundBack(run.rewindWindow().has_value());
        }
        updateRewindFrame();
        return;
    }
    if (exit) {
        updateTimeScale(Config::GAME_TIMESCALE);
        gameRewindMode = GameRewindMode::None;
        return;
    }
    // Nothing recorded (a crash before the first record): no moment to show or go on from.
    const bool recorded = run.rewindWindow().has_value();
    const double now = world().time().realtimeSinceStartup();
    switch (gameRewindMode) {
        case GameRewindMode::Backward:
        case GameRewindMode::Forward:
            if (recorded) {
                rewindTargetTime =
                    run.rewindTime +
                    calcRewindTimeDelta(run.rewindTime, gameRewindMode == GameRewindMode::Backward);
                restoreRewindTarget();
            }
            break;
        case GameRewindMode::Stop:
            // One more small step back as it stops, then the moment stays.
            if (gameRewindModeChanged && recorded) {
                rewindTargetTime = run.rewindTime + calcRewindTimeDelta(run.rewindTime, true);
                restoreRewindTarget();
            }
            break;
        case GameRewindMode::Play:
            gameRewindMode = GameRewindMode::CountDown;
            rewindCountDownEndTime = now + COUNT_DOWN_SECONDS;
            if (panel != nullptr) {
                panel->ShowBtns(false);
            }
            if (recorded) {
                restoreRewindTarget();
                run.rewindTime = rewindTargetTime;
                run.discardAfterRewindTarget();
            }
            break;
        case GameRewindMode::CountDown: {
            const double remaining = rewindCountDownEndTime - now;
            if (remaining > 0.0) {
                if (panel != nullptr) {
                    panel->SetCountDown(static_cast<int>(std::ceil(remaining)));
                }
                if (screen != nullptr) {
                    // The drive buttons show, for the fingers to be in place when it goes on.
                    screen->ShowControls = true;
                    screen->ShowHeader = false;
                }
            } else {
                if (panel != nullptr) {
                    panel->SetCountDown(0);
                }
                gameWasRewinding = true;
                if (screen != nullptr) {
                    screen->Rewind = false;
                    screen->ShowHeader = true;
                }
                ChangeStateTo(State::Game);
            }
            break;
        }
        case GameRewindMode::None:
            break;
    }
    gameRewindModeChanged = false;
    updateRewindFrame();
}

}  // namespace Trelvex
