#pragma once
#include <cstdint>
#include <map>
#include <optional>

#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/runtime/Systems.h"

struct _SDL_GameController;
struct _SDL_Sensor;

namespace engine {

// The frame loop's input: turns SDL events (and, when one is set, a scripted timeline) into the
// InputState the game reads. Constructing it touches no device; openDevices() attaches the
// controllers and the accelerometer, so tests and headless tools can run without either.
class InputSystem final : public IInputSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Starts SDL's game-controller and sensor subsystems, opens the controllers already plugged
    // in and the first accelerometer. Returns false when neither subsystem started.
    bool openDevices();

    void beginFrame(double realTime) override;
    void handleEvent(const SDL_Event& event) override;

    InputState& state() { return state_; }
    const InputState& state() const { return state_; }

    // Replays the script from the next frame on, alongside any real events.
    void setScript(InputScript script);
    void clearScript() { script_.reset(); }
    bool scriptFinished() const { return !script_ || script_->finished(); }

    // Positions are handed on in screen pixels, origin at the bottom left and y up (what the
    // camera's screenToWorld takes). SDL's come from the top left (fingers normalised); the
    // event's window gives the size, or this one when there is no window (headless runs).
    void setScreenSize(int width, int height);

    // Text entry for text fields (on-screen keyboards on touch devices).
    void startTextInput();
    void stopTextInput();

private:
    void openController(int deviceIndex);
    void closeControllers();
    void windowSize(uint32_t windowId, Vec2& units, Vec2& pixels) const;
    // From SDL's window coordinates (top left, y down) to screen pixels (bottom left, y up).
    Vec2 toScreen(float x, float y, uint32_t windowId) const;

    InputState state_;
    std::optional<InputScript> script_;
    std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
    _SDL_Sensor* accelerometer_ = nullptr;
    int32_t accelerometerId_ = -1;
    bool ownsControllerSubsystem_ = false;
    bool ownsSensorSubsystem_ = false;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
};

}  // namespace engine
