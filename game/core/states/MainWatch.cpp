/*
 * Plays downloaded recordings back as ghosts and keeps the watch screen in step with them.
 * updateWatch directs it all: on enter it picks the recordings and starts the replay, on exit it
 * stops it, and in between it copies the replay clock to the screen. Buttons only set
 * `watchPaused` or `watchEnded`, which a later updateWatch call acts on. Leaving goes through
 * State::Reset with `resetProceedToMenu` set beforehand.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "game/ghosts/WatchReplay.h"
#include "game/level/Cameraman2D.h"
#include "game/server/ServerHighscoreCache.h"
#include "game/ui/UiRefsEventDetails.h"
#include "game/ui/UiRefsWatch.h"

namespace Trelvex {

UiRefsWatch* Main::watchScreen() const {
    return watchScreen_.get();
}

const WatchReplay& Main::watchReplay() const {
    return *watch_;
}

// The replay of downloaded recordings.
void Main::updateWatch(bool enter, bool exit) {
    if (exit) {
        exitWatch();
        return;
    }
    if (enter) {
        enterWatch();
        return;
    }
    UiRefsWatch* screen = watchScreen();
    // Tested before the first-tap check below, so the exit button also works while the start
    // overlay is still up.
    if (watchEnded) {
        resetProceedToMenu = true;
        ChangeStateTo(State::Reset);
        return;
    }
    // Until the first tap the start overlay and the time of 0 set by enterWatch stay as they are.
    if (!watchInitialized || !watchFirstTapHappened || screen == nullptr) {
        return;
    }
    screen->ShowStartOverlay = false;
    screen->ShowPauseOverlay = watchPaused;
    if (!watchPaused) {
        // The clock may run past the end of the main recording; the screen does not. With a total
        // of 33.7, a clock of 33.9 shows 33.7.
        screen->Time = std::min(watch_->clock(), screen->TimeTotal);
    }
    // The end counts as reached within 0.01 of the main recording's time, as two floats can't be
    // relied on to be equal: for 33.7, a clock of 33.695 is enough.
    if (const Recording* main = watch_->main();
        main != nullptr && std::fabs(watch_->clock() - main->time) <= 0.01f) {
        screen->ShowEndOverlay = true;  // stays until the replay is left
    }
}

void Main::enterWatch() {
    engine::Log::debug("Watch");
    if (Sounds* s = sounds()) {
        s->Play(Sounds::Clip::MenuLoop, 1.0f);
        s->Fade(Sounds::Clip::MenuLoop, 0.7f, 2.0f);
    }
    // Left over from the previous replay otherwise. They are cleared before the recording is
    // checked, so a failed start leaves `watchInitialized` false and updateWatch does not touch
    // the replay.
    watchInitialized = false;
    watchFirstTapHappened = false;
    watchPaused = false;
    watchEnded = false;
    const ServerHighscoreCache& cache = *highscoreCache_;
    WatchReplay::Choice choice =
        WatchReplay::choose(cache.SelectedRecording, cache.SelectedRecordings);
    if (!choice.main || !choice.main->HasSteps()) {
        ShowShortMessage("Error: data for ID '" + selectedRecordingIdOnline() + "' not found.",
                         3.0f, true);
        resetProceedToMenu = true;
        ChangeStateTo(State::Reset);
        return;
    }
    watchInitialized = true;
    LevelRun& run = *ride_;
    run.WatchEnter();
    // `choice` is moved from here, so everything below asks `watch_` instead. The check above
    // guarantees a main recording, which is why main() is used without a null test.
    watch_->start(std::move(choice), run.ghostBike(), run.ghostBikes());
    showNamesInGameCamera();
    hideMenuScreens();
    if (UiRefsEventDetails* details = eventDetailsScreen()) {
        details->setIsShown(false);
    }
    hideRideScreen();
    showLoadingScreen(false);
    if (UiRefsWatch* screen = watchScreen()) {
        screen->ShowStartOverlay = true;
        screen->ShowPauseOverlay = false;
        screen->ShowEndOverlay = false;
        screen->Time = 0.0f;
        screen->TimeTotal = watch_->main()->time;
        screen->DriverName = watch_->main()->playerName.value_or(std::string());
        // The main recording counts as well: three others make 4.
        screen->RideCount = 1 + static_cast<int>(watch_->others().size());
        screen->setIsShown(true);
    }
    if (Cameraman2D* c = cameraman()) {
        c->SetObjectToTrack(watch_->mainGhost());
    }
}

void Main::exitWatch() {
    if (Sounds* s = sounds()) {
        s->Fade(Sounds::Clip::MenuLoop, 0.0f, 0.5f);
    }
    // After an event recording the menu screen chosen earlier is kept. For the rest it follows the
    // selected level type, with the single player screen when there is no player data.
    if (_selectedHighscoreType != HighscoreType::EventTop) {
        const PlayerData* data = playerData();
        screenToShowOnMenuEnter =
            data != nullptr && data->selectedLevelType == PlayerLevel::Type::Crazy
                ? MenuScreen::CrazyLevels
                : MenuScreen::SinglePlayer;
    }
    if (UiRefsWatch* screen = watchScreen()) {
        screen->setIsShown(false);
    }
    watch_->stop();
    watchInitialized = false;
    // Undoes the tracking set in enterWatch; otherwise the camera would stay on the ghost of a
    // replay that has been stopped.
    if (Cameraman2D* c = cameraman()) {
        c->SetObjectToTrack(ride_->rider());
    }
    engine::Log::debug("exit Watch");
}

// Returns true when the button was one of this state's and has been dealt with; outside
// State::Watch the same names are left to the caller.
bool Main::handleWatchButton(std::string_view name) {
    if (State_ != State::Watch) {
        return false;
    }
    if (name == "WatchPauseBtn") {
        watchPaused = true;
    } else if (name == "WatchResumeBtn") {
        watchPaused = false;
    } else if (name == "WatchExitBtn") {
        watchEnded = true;
    } else {
        return false;
    }
    return true;
}

}  // namespace Trelvex
