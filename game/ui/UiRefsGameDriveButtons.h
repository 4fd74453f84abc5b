#pragma once
#include "engine/render/Color.h"

namespace Trelvex {

// How the five on-screen drive buttons look: which of them a new player already has, and how
// strongly they are drawn. A beginner sees big labelled buttons; the further the player gets,
// the more the resting buttons fade, until from level 10 on only a pressed one shows (they
// keep working while invisible).
struct DriveButtonsIntroduction {
    bool brake = false;
    bool tilt = false;
    bool speedLabel = false;
    bool tiltLabels = false;
    bool brakeLabel = false;
};

// By the total number of the last unlocked career level.
DriveButtonsIntroduction driveButtonsIntroducedAt(int lastUnlockedLevel);

// The alpha of a resting button (0 to 1) at the level being ridden (its total number, -1 when
// unknown): the default colour's alpha below level 4, then whole bytes fading to 0 at level 10.
float restingDriveButtonAlpha(int level);

// Brake and tilt buttons.
engine::Color driveButtonColor(bool pressed, int level);
// The speed button shows the boost colour while boosting with fuel left.
engine::Color speedButtonColor(bool speedPressed, bool boostPressed, float boosterFuel, int level);

// The boost button and the booster bar need a little fuel in the tank to be worth showing.
inline constexpr float BOOSTER_FUEL_SHOWN = 0.01f;

}  // namespace Trelvex
