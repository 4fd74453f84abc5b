#include <SDL.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/input/InputState.h"
#include "engine/platform/DeviceMotion.h"

namespace engine {
namespace {

EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* event, void* user) {
    // Browsers without a sensor may still send events, without the reading.
    if ((event->supportedFields &
         EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY) == 0) {
        return EM_FALSE;
    }
    // The browser reports in the device's natural frame; the game reads the screen's.
    double angle = 0.0;
    EmscriptenOrientationChangeEvent orientation;
    if (emscripten_get_orientation_status(&orientation) == EMSCRIPTEN_RESULT_SUCCESS) {
        angle = orientation.orientationAngle * M_PI / 180.0;
    }
    const double x = event->accelerationIncludingGravityX;
    const double y = event->accelerationIncludingGravityY;
    const double sx = x * std::cos(angle) - y * std::sin(angle);
    const double sy = x * std::sin(angle) + y * std::cos(angle);
    // Like SDL's sensor events: m/s² pointing away from the ground, turned into the pull of
    // gravity in g.
    const double g = SDL_STANDARD_GRAVITY;
    static_cast<InputState*>(user)->setAcceleration(
        {static_cast<float>(-sx / g), static_cast<float>(-sy / g),
         static_cast<float>(-event->accelerationIncludingGravityZ / g)});
    return EM_FALSE;
}

}  // namespace

void followDeviceMotion(InputState& state) {
    emscripten_set_devicemotion_callback(&state, EM_FALSE, &onMotion);
}

}  // namespace engine
