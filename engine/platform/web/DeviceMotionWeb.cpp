#include <SDL.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/input/InputState.h"
#include "engine/platform/DeviceMotion.h"

namespace engine {
namespace {

// The screen's turn from the device's natural orientation, in degrees. (Emscripten's own
// orientation status puts an index where the angle belongs.)
EM_JS(int, trelvex_screen_angle, (), {
    if (screen.orientation && typeof screen.orientation.angle == 'number')
        return screen.orientation.angle;
    return typeof window.orientation == 'number' ? window.orientation : 0;
});

EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* event, void* user) {
    // A browser without the reading sends none of its numbers (emscripten leaves them NaN; its
    // supportedFields is never filled in), and the input state ignores a reading that is not
    // finite, so the keyboard's stand-in for tilting stays in charge. Some desktop browsers
    // send zeros instead; no device at rest reads no gravity at all.
    if (event->accelerationIncludingGravityX == 0.0 &&
        event->accelerationIncludingGravityY == 0.0 &&
        event->accelerationIncludingGravityZ == 0.0) {
        return EM_FALSE;
    }
    // The browser reports in the device's natural frame; the game reads the screen's.
    const double angle = trelvex_screen_angle() * M_PI / 180.0;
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
