/*
 * Translates SDL events into calls on state_, which the rest of the game reads. Each frame
 * beginFrame hands the time to state_ and then lets the script, if one is set, add its input;
 * handleEvent takes one SDL event at a time. Mouse and finger positions pass through windowSize,
 * so both end up in the same bottom-left pixel space. Controllers reach openController either from
 * openDevices or from a device-added event, and controllers_ keeps a single open handle per
 * instance id. The destructor closes the device handles before it quits the subsystems they belong
 * to.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/OrthoProjection.h"

namespace engine {

namespace {

// Buttons beyond the five known ones give an empty result, and handleEvent then drops the event.
std::optional<MouseButton> mouseButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_X1:
            return MouseButton::X1;
        case SDL_BUTTON_X2:
            return MouseButton::X2;
        default:
            return std::nullopt;
    }
}

// The raw range is lopsided, -32768 to 32767, so dividing by 32767 takes the lowest value just
// past -1 (about -1.00003) and the clamp brings it back. Triggers are held to 0..1 and sticks to
// -1..1; a raw 16384 gives about 0.5 on either.
float axisValue(SDL_GameControllerAxis axis, Sint16 raw) {
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        return std::clamp(static_cast<float>(raw) / 32767.0f, 0.0f, 1.0f);
    }
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

InputSystem::InputSystem() = default;

// Handles go first, because quitting a subsystem ends the devices opened through it. Each
// subsystem is quit only if this object's own start succeeded, which keeps SDL's start and quit
// counts balanced.
InputSystem::~InputSystem() {
    closeControllers();
    if (accelerometer_ != nullptr)
        SDL_SensorClose(accelerometer_);
    if (ownsSensorSubsystem_)
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    if (ownsControllerSubsystem_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Can be called again: a subsystem that is already running is skipped, and one that failed to
// start is tried once more. The two are independent, so a missing controller subsystem doesn't
// stop the accelerometer from being opened.
bool InputSystem::openDevices() {
    if (!ownsControllerSubsystem_) {
        ownsControllerSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!ownsControllerSubsystem_) {
            Log::warning(std::string("Input: no game controllers (") + SDL_GetError() + ")");
        } else {
            for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
        }
    }
    if (!ownsSensorSubsystem_) {
        ownsSensorSubsystem_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
        if (ownsSensorSubsystem_ && accelerometer_ == nullptr) {
            for (int i = 0; i < SDL_NumSensors(); ++i) {
                if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL)
                    continue;
                // A sensor that fails to open leaves the pointer null, and the loop goes on to the
                // next accelerometer.
                accelerometer_ = SDL_SensorOpen(i);
                if (accelerometer_ != nullptr) {
                    accelerometerId_ = SDL_SensorGetInstanceID(accelerometer_);
                    // A real sensor replaces the keyboard stand-in.
                    InputState::TiltStandIn standIn = state_.tiltStandIn();
                    standIn.enabled = false;
                    state_.setTiltStandIn(standIn);
                    break;
                }
            }
        }
    }
    return ownsControllerSubsystem_ || ownsSensorSubsystem_;
}

// Takes SDL's device index, which shifts as devices come and go, and files the controller under
// its instance id, which stays the same while it is connected. Devices that SDL has no controller
// mapping for are ignored.
void InputSystem::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // The same controller can arrive twice, from the loop in openDevices and from its added event.
    // SDL counts opens, so a second open would need a second close, while the map holds one entry
    // to close.
    if (controllers_.count(id) != 0)
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
        return;
    controllers_[id] = controller;
    state_.controllerAdded(id);
}

void InputSystem::closeControllers() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    controllers_.clear();
}

void InputSystem::setScript(InputScript script) {
    script_ = std::move(script);
}

void InputSystem::setScreenSize(int width, int height) {
    // At least 1 in each direction, as windowSize falls back on these values and toScreen divides
    // by the result.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void InputSystem::startTextInput() {
    SDL_StartTextInput();
}
void InputSystem::stopTextInput() {
    SDL_StopTextInput();
}

void InputSystem::beginFrame(double realTime) {
    // state_ starts the new frame before the script runs, so scripted input lands in this frame
    // and not in the one just ended.
    state_.beginFrame(realTime);
    if (script_)
        script_->applyUntil(realTime, state_);
}

// The window's size in its own units (what mouse events count in) and in the pixels the screens
// are laid out and drawn in: the same on a desktop, the device's pixel ratio apart in a browser.
void InputSystem::windowSize(uint32_t windowId, Vec2& units, Vec2& pixels) const {
    // The stored size stands unless the id leads to a live window, as with scripted or headless
    // events.
    int width = screenWidth_;
    int height = screenHeight_;
    int pixelWidth = 0;
    int pixelHeight = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        SDL_GetWindowSize(window, &width, &height);
        if (SDL_Renderer* renderer = SDL_GetRenderer(window))
            SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);
    }
    units = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
    // Without a renderer, or when its size can't be read, pixels equal units and toScreen scales
    // by 1.
    pixels = pixelWidth > 0 && pixelHeight > 0
                 ? Vec2{static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)}
                 : units;
}

Vec2 InputSystem::toScreen(float x, float y, uint32_t windowId) const {
    Vec2 units;
    Vec2 pixels;
    windowSize(windowId, units, pixels);
    // Scales first and flips second, so the height passed on must be the pixel height. In an
    // 800x600 window drawn at 1600x1200, the point (400, 150) becomes (800, 300) from the top
    // left, then is flipped against 1200.
    return pixelToScreen({x * pixels.x / units.x, y * pixels.y / units.y},
                         static_cast<int>(pixels.y));
}

void InputSystem::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // A held key makes SDL send repeated key-down events; only the first counts as a
            // press.
            if (event.key.repeat == 0)
                state_.keyDown(static_cast<Key>(event.key.keysym.scancode));
            break;
        case SDL_KEYUP:
            state_.keyUp(static_cast<Key>(event.key.keysym.scancode));
            break;
        case SDL_TEXTINPUT:
            state_.addText(event.text.text);
            break;

        // SDL mirrors touches as mouse events and the other way round; each is taken from its
        // own source only, so one finger never counts twice.
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                const Vec2 p = toScreen(static_cast<float>(event.motion.x),
                                        static_cast<float>(event.motion.y), event.motion.windowID);
                state_.mouseMove(p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;
            const auto button = mouseButtonOf(event.button.button);
            if (!button)
                break;
            const Vec2 p = toScreen(static_cast<float>(event.button.x),
                                    static_cast<float>(event.button.y), event.button.windowID);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                state_.mouseButtonDown(*button, p.x, p.y);
            } else {
                state_.mouseButtonUp(*button, p.x, p.y);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // The precise values keep the fractions of a step that smooth wheels and touchpads
                // send.
                state_.mouseWheel(event.wheel.preciseX, event.wheel.preciseY);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
                break;
            Vec2 units;
            Vec2 pixels;
            windowSize(event.tfinger.windowID, units, pixels);
            // Finger positions run from 0 to 1 across the window, so they are multiplied by the
            // pixel size directly and units isn't needed. In a 1600x1200 output, (0.5, 0.25)
            // becomes (800, 300) before the flip.
            const Vec2 p = pixelToScreen({event.tfinger.x * pixels.x, event.tfinger.y * pixels.y},
                                         static_cast<int>(pixels.y));
            const int64_t id = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN) {
                state_.touchDown(id, p.x, p.y);
            } else if (event.type == SDL_FINGERMOTION) {
                state_.touchMove(id, p.x, p.y);
            } else {
                state_.touchUp(id, p.x, p.y);
            }
            break;
        }

        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index; in the removed, button and axis events it is the
            // instance id.
            openController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto it = controllers_.find(event.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            // Told even when no handle was found in the map, so state_ hears of each removal SDL
            // reports.
            state_.controllerRemoved(event.cdevice.which);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Checked before the cast, so a number beyond the last ControllerButton doesn't reach
            // state_.
            if (event.cbutton.button >= kControllerButtonCount)
                break;
            const auto button = static_cast<ControllerButton>(event.cbutton.button);
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                state_.controllerButtonDown(event.cbutton.which, button);
            } else {
                state_.controllerButtonUp(event.cbutton.which, button);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis >= kControllerAxisCount)
                break;
            const auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
            state_.controllerAxisMoved(event.caxis.which, static_cast<ControllerAxis>(axis),
                                       axisValue(axis, event.caxis.value));
            break;
        }

        case SDL_SENSORUPDATE:
            if (accelerometer_ != nullptr && event.sensor.which == accelerometerId_) {
                // SDL reports m/s² pointing away from the ground; the game reads gravity's
                // pull in units of g.
                const float g = SDL_STANDARD_GRAVITY;
                // A device lying still on its back reports about (0, 0, 9.81) from SDL, which
                // becomes (0, 0, -1) here.
                state_.setAcceleration({-event.sensor.data[0] / g, -event.sensor.data[1] / g,
                                        -event.sensor.data[2] / g});
            }
            break;

        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys let go while another window has focus would otherwise stay held.
                state_.releaseAll();
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Keeps the fallback size in step with the window, in window units.
                setScreenSize(event.window.data1, event.window.data2);
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
