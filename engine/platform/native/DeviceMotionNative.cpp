#include "engine/platform/DeviceMotion.h"

namespace engine {

// The desktop and SDL's mobile platforms read the accelerometer through SDL's sensor events.
void followDeviceMotion(InputState&) {}

}  // namespace engine
