/*
 * Turns the release of a rewind button into a change of gameRewindMode. The two start buttons act
 * from the game-over state, by coins or by advert, and the scrub buttons then switch modes while
 * the state is GameRewind. Once the rewind is over, the in-game screen and the ride are set back
 * to riding.
 */
#include <string>

#include "engine/platform/Log.h"
#include "game/core/Config.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameRewind.h"
#include "game/util/Localize.h"

namespace Trelvex {

namespace {

struct ScrubButton {
    std::string_view name;
    GameRewindMode mode;
};
constexpr ScrubButton SCRUB_BUTTONS[] = {
    {"InGameRewindBackwardBtn", GameRewindMode::Backward},
    {"InGameRewindStopBtn", GameRewindMode::Stop},
    {"InGameRewindForwardBtn", GameRewindMode::Forward},
    {"InGameRewindPlayBtn", GameRewindMode::Play},
};

}  // namespace

// True means that the name belongs to a rewind button, even when the current state lets it do
// nothing.
bool Main::handleRewindButtonRelease(std::string_view name) {
    if (name == "InGameStartRewindWithCoinsBtn") {
        if (State_ == State::GameOver && gameRewindMode == GameRewindMode::None) {
            startRewindWithCoins();
        }
        return true;
    }
    if (name == "InGameStartRewindWithAdsBtn") {
        if (State_ == State::GameOver && gameRewindMode == GameRewindMode::None) {
            startRewindWithAdvert();
        }
        return true;
    }
    for (const ScrubButton& b : SCRUB_BUTTONS) {
        if (name == b.name) {
            // Play only once the player has moved through the history, and never again once
            // the countdown runs.
            const bool counting = gameRewindMode == GameRewindMode::CountDown;
            // A missing screen or panel does not block Play; only a panel that reports it as not
            // interactable does.
            const bool playBlocked = b.mode == GameRewindMode::Play && inGameScreen() != nullptr &&
                                     inGameScreen()->rewindPanel() != nullptr &&
                                     !inGameScreen()->rewindPanel()->playInteractable();
            if (State_ == State::GameRewind && !counting && !playBlocked) {
                setGameRewindMode(b.mode);
            }
            return true;
        }
    }
    return false;
}

void Main::startRewindWithCoins() {
    PlayerData* data = playerData();
    if (data == nullptr) {
        return;
    }
    const int price = Config::REWIND_COIN_COSTS;
    // Were the price 100, a player with 70 coins would be sent to openOutOfCoins with the 30 still
    // lacking, and nothing would be taken.
    if (data->coins < price) {
        openOutOfCoins(price - data->coins);
        return;
    }
    data->coins -= price;
    updateCoins();
    savePlayerData();
    setGameRewindMode(GameRewindMode::Stop);
}

// updateRideScreen sets Retry again while the state is GameOver, so the flag has to be cleared
// after it.
void Main::updateRewindFrame() {
    updateRideScreen();
    if (UiRefsGame* screen = inGameScreen()) {
        screen->Retry = false;
    }
}

void Main::resumeAfterRewind() {
    showLoadingScreen(false);
    if (UiRefsGame* screen = inGameScreen()) {
        screen->Retry = false;
        screen->Rewind = false;
        screen->ShowControls = true;
        screen->ShowHeader = true;
        screen->setIsShown(true);
    }
    ride_->ResumeAfterRewind();
    gameWasRewinding = false;
}

}  // namespace Trelvex
