#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputTypes.h"
#include "engine/input/Key.h"

namespace engine {

class InputState;

// One scripted happening at a point in unscaled time (seconds since start-up).
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Acceleration,
        Text,
        ControllerButtonDown,
        ControllerButtonUp,
        ControllerAxis,
        // Acted on by whoever runs the script (the program knows its buttons and its frames):
        // a press of the named UI button, and a screenshot of the frame.
        Press,
        Screenshot,
    };
    enum class PressPhase { Click, Down, Up };
    double time = 0.0;
    Type type = Type::KeyDown;
    Key key = Key::Unknown;
    int64_t touchId = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;  // touch position, or the acceleration reading
    std::string text;
    int controller = 0;
    ControllerButton button = ControllerButton::A;
    ControllerAxis axis = ControllerAxis::LeftX;
    float value = 0.0f;  // axis value
    std::string name;    // Press: the button's object name; Screenshot: the file
    PressPhase pressPhase = PressPhase::Click;
    int index = 0;  // Press: which of several visible buttons of the name
};

// A timeline of input replayed against time, for tests and headless tools. Events at the same
// time keep the order in which they were given. The JSON form is described in
// docs/audio-input.md.
class InputScript final {
public:
    InputScript() = default;
    explicit InputScript(std::vector<InputEvent> events);

    // A clear message in `error` and no script for malformed input.
    static std::optional<InputScript> parse(std::string_view json, std::string& error);
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);

    void add(const InputEvent& event);
    const std::vector<InputEvent>& events() const { return events_; }

    // Feeds every event due by realTime that has not been fed yet; returns how many. Press and
    // screenshot events go to the action handler, in their turn among the others.
    size_t applyUntil(double realTime, InputState& state);
    using ActionHandler = std::function<void(const InputEvent&)>;
    void setActionHandler(ActionHandler handler) { actions_ = std::move(handler); }
    bool finished() const { return next_ >= events_.size(); }
    void rewind() { next_ = 0; }

private:
    std::vector<InputEvent> events_;  // sorted by time, stable
    size_t next_ = 0;
    ActionHandler actions_;
};

}  // namespace engine
