#pragma once
// The device's own motion sensor where the platform reports it apart from SDL: in a browser
// the page's device-motion events. Readings go into the input state as gravity's pull in g,
// turned to the screen's current orientation. Does nothing where SDL reads the sensor itself.
namespace engine {

class InputState;

void followDeviceMotion(InputState& state);

}  // namespace engine
