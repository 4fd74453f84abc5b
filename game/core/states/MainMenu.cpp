#include "engine/platform/Log.h"
#include "game/core/Config.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"

namespace Trelvex {

// The menus: time scale, unlocks, prompts and the remembered screen.
void Main::updateMenu(bool enter, bool exit) {
    if (exit) {
        engine::Log::debug("exit Menu");
        return;
    }
    if (enter) {
        engine::Log::debug("enter Menu");
        updateTimeScale(Config::MENU_TIMESCALE);
        if (Sounds* s = sounds()) {
            s->Pitch = 1.0f;
        }
        // A ride started later never continues from an old checkpoint.
        ride_->restartingFromCheckpoint = false;
        if (startRideOnMenu_) {
            // The developer entries ride straight away, through Reset as from the menu.
            startRideOnMenu_ = false;
            if (!startLevel_.empty() && !selectLevel(startLevel_)) {
                ScheduleErrorDialog("no such level: " + startLevel_);
                return;
            }
            resetCalledFromMenu = true;
            ChangeStateTo(State::Reset);
        }
        return;
    }
}

}  // namespace Trelvex
