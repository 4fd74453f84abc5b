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

bool Main::handleRewindButtonRelease(std::string_view name) {
    // Offered only with something recorded to go back to; nothing is charged otherwise.
    const bool offered = State_ == State::GameOver && gameRewindMode == GameRewindMode::None &&
                         ride_->rewindWindow().has_value();
    if (name == "InGameStartRewindWithCoinsBtn") {
        if (offered) {
            startRewindWithCoins();
        }
        return true;
    }
    if (name == "InGameStartRewindWithAdsBtn") {
        if (offered) {
            startRewindWithAdvert();
        }
        return true;
    }
    for (const ScrubButton& b : SCRUB_BUTTONS) {
        if (name == b.name) {
            // Play only once the player has moved through the history, and never again once
            // the countdown runs.
            const bool counting = gameRewindMode == GameRewindMode::CountDown;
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

void Main::updateRewindFrame() {
    updateRideScreen();
    showRewindTimeline();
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
    // The controls are what the player holds now: a lean that was held at the chosen moment
    // would otherwise stay on, with nobody holding it, until the next finger comes down.
    bikeControls() = {};
    ride_->controls = {};
    ride_->ResumeAfterRewind();
    gameWasRewinding = false;
}

}  // namespace Trelvex
