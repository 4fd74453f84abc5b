/*
 * Decides from level numbers which drive buttons and labels are shown, and in what colour a button
 * is drawn.
 */
#include "game/ui/UiRefsGameDriveButtons.h"

#include <algorithm>
#include <cmath>

#include "game/core/Config.h"

namespace Trelvex {

DriveButtonsIntroduction driveButtonsIntroducedAt(int lastUnlockedLevel) {
    DriveButtonsIntroduction shown;
    // Labels mark only the newest buttons: at level 3 the brake gets one and the tilt labels are
    // gone.
    if (lastUnlockedLevel < 2) {
        shown.speedLabel = true;
    } else if (lastUnlockedLevel == 2) {
        shown.tilt = true;
        shown.tiltLabels = true;
    } else {
        shown.brake = true;
        shown.tilt = true;
        shown.brakeLabel = lastUnlockedLevel == 3;
    }
    return shown;
}

float restingDriveButtonAlpha(int level) {
    const float defaultBytes = std::round(Config::COLOR_IN_GAME_BTN_DEFAULT.a * 255.0f);
    if (level < 4) {
        return defaultBytes / 255.0f;
    }
    // Level 4 keeps 6/7, level 9 1/7 and level 10 nothing; max stops later levels from going
    // negative. With a default of 100 bytes, level 4 gives 85.
    const float fade = std::max(0.0f, 1.0f - static_cast<float>(level - 3) / 7.0f);
    return std::floor(fade * defaultBytes) / 255.0f;
}

engine::Color driveButtonColor(bool pressed, int level) {
    if (pressed) {
        return Config::COLOR_IN_GAME_BTN_HIGHLIGHTED;
    }
    engine::Color resting = Config::COLOR_IN_GAME_BTN_DEFAULT;
    resting.a = restingDriveButtonAlpha(level);
    return resting;
}

engine::Color speedButtonColor(bool speedPressed, bool boostPressed, float boosterFuel, int level) {
    // Boosting wins over a pressed speed button.
    if (boostPressed && boosterFuel > BOOSTER_FUEL_SHOWN) {
        return Config::COLOR_IN_GAME_BTN_BOOST_HIGHLIGHTED;
    }
    return driveButtonColor(speedPressed, level);
}

}  // namespace Trelvex
