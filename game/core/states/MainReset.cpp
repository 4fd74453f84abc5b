#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/level/Cameraman2D.h"

namespace Trelvex {

// Removes the level, parks the bike, then goes on to LoadLevel or back to the menu.
void Main::updateReset(bool enter, bool exit) {
    if (exit) {
        engine::Log::debug("exit Reset");
        return;
    }
    if (enter) {
        // The loading screen covers every level load and every return to the menu.
        showLoadingScreen(true);
        hideRideScreen();
        ride_->ResetStep();
        if (Cameraman2D* c = cameraman()) {
            c->AdditionalOffset = {};
            c->AdditionalOffsetTimer = 0.0f;
            c->AdditionalZoomOffset = 0.0f;
            c->AdditionalZoomOffsetTimer = 0.0f;
            // A rewind left for the menu may have put back a boosting moment.
            c->BoostEffectEnabled = false;
            c->transform().setPosition(initialCameraPosition);
        }
        resetCalledFromMenu = false;
        return;
    }
    if (resetProceedToMenu) {
        resetProceedToMenu = false;
        ChangeStateTo(State::Menu);
    } else {
        ChangeStateTo(State::LoadLevel);
    }
}

}  // namespace Trelvex
