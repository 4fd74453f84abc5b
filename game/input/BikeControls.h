#pragma once

namespace Trelvex {

// What the player asks of the bike this frame: five flags and how hard to tilt. Every input
// source writes these and only these, so the ride loop, the rewind and the in-game screen
// share one small value.
struct BikeControls {
    bool bikeSpeedUp = false;
    bool bikeBrake = false;
    bool bikeBoost = false;
    bool bikeTiltLeft = false;
    bool bikeTiltRight = false;
    // The strength passed with a tilt, 0..1; the button schemes leave it at its last value.
    float bikeTiltFactor = 1.0f;

    bool operator==(const BikeControls&) const = default;
};

// Hands the flags to a bike once per frame of a running ride. A template so that the controls
// need not know the bike: any type with these members will do. Tilt left wins when both tilt
// flags are set.
template <class Bike>
void ApplyBikeControls(const BikeControls& controls, Bike& bike) {
    if (controls.bikeSpeedUp) {
        bike.SpeedUp();
    } else {
        bike.SlowDown();
    }
    if (controls.bikeBrake) {
        bike.Brake();
    } else {
        bike.DontBrake();
    }
    if (controls.bikeTiltLeft) {
        bike.TiltLeft(controls.bikeTiltFactor);
    } else if (controls.bikeTiltRight) {
        bike.TiltRight(controls.bikeTiltFactor);
    } else {
        bike.StopTilt();
    }
    if (controls.bikeBoost) {
        bike.Boost();
    } else {
        bike.DontBoost();
    }
}

}  // namespace Trelvex
