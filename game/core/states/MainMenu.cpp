#include "engine/platform/Log.h"
#include "game/core/Config.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"

namespace Trelvex {

namespace {
// The music comes up slowly behind the menu and gets out of the way of the ride quickly.
constexpr float MENU_MUSIC_VOLUME = 0.7f;
constexpr float MENU_MUSIC_FADE_IN = 2.0f;
constexpr float MENU_MUSIC_FADE_OUT = 0.7f;
}  // namespace

// The menus: time scale, unlocks, prompts and the remembered screen.
void Main::updateMenu(bool enter, bool exit) {
    if (exit) {
        if (Sounds* s = sounds()) {
            s->Fade(Sounds::Clip::MenuLoop, 0.0f, MENU_MUSIC_FADE_OUT);
        }
        hideMenuScreens();
        engine::Log::debug("exit Menu");
        return;
    }
    if (enter) {
        engine::Log::debug("enter Menu");
        updateTimeScale(Config::MENU_TIMESCALE);
        if (Sounds* s = sounds()) {
            s->Pitch = 1.0f;
        }
        // A player who earned an account gets it on the way back to the menu.
        if (playerData() != nullptr && !playerData()->clientPlayerName) {
            serverCreateDriver();
        }
        hideRideScreen();
        showLoadingScreen(false);
        openFeaturesOnMenuEnter();
        queueRatingPrompts();
        openMenuScreen(screenToShowOnMenuEnter);
        openDetailsOnMenuEnter();
        updateMenuScreensOnEnter();
        // What opened just now is introduced wherever the menu opens (the main menu introduces
        // it again when it is shown, once in all).
        showFeatureIntros();
        if (showBikeShopOnMenuEnter) {
            // A won competition: the coins may buy something at once.
            showBikeShopOnMenuEnter = false;
            openStoreBikes(false, true);
        }
        // A ride started later never continues from an old checkpoint.
        ride_->restartingFromCheckpoint = false;
        unlockBikesByRequirements();
        tryShowVideoAdOnMenuEnter();
        if (Sounds* s = sounds()) {
            s->Fade(Sounds::Clip::MenuLoop, MENU_MUSIC_VOLUME, MENU_MUSIC_FADE_IN);
        }
        if (startRideOnMenu_) {
            // The developer entries ride straight away, through Reset as from the menu.
            startRideOnMenu_ = false;
            if (!startLevel_.empty() && !selectLevel(startLevel_)) {
                ScheduleErrorDialog("no such level: " + startLevel_);
                return;
            }
            hideMenuScreens();
            resetCalledFromMenu = true;
            ChangeStateTo(State::Reset);
        }
        return;
    }
    if (levelSelectionShown()) {
        unlockRegionsByRequirements();
    }
    if (mainMenuShownJustNow) {
        mainMenuShownJustNow = false;
        showFeatureIntros();
    }
    updateMenuScreens();
}

}  // namespace Trelvex
