/*
 * Turns a JSON timeline into input events and replays it against a clock. Loading reads the whole
 * file and hands it to the parser, which checks the document, converts each entry and inserts it
 * by time, so the event list is sorted whatever order the entries had. A malformed entry throws an
 * internal error that parsing turns into a message, and no partial script is returned. Replay then
 * walks a cursor over the sorted list, passing due events to InputState or the action handler. Run
 * it after InputState::beginFrame, which clears the per-frame presses that replay sets.
 */
#include "engine/input/InputScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/input/InputState.h"
#include "engine/platform/Encoding.h"

namespace engine {

namespace {

using nlohmann::json;

// Thrown inside the parser only; parse() turns it into the caller's error text.
struct ScriptError {
    std::string message;
};

// Throws instead of returning, so the helpers below can reject an entry from any depth without
// passing error codes up. The index is the entry's zero-based place in the "events" array, not its
// place after sorting by time.
[[noreturn]] void fail(size_t index, const std::string& message) {
    throw ScriptError{"event " + std::to_string(index) + ": " + message};
}

// A missing field yields the fallback if one is given and an error otherwise. A field that is
// present but has the wrong type is an error even when a fallback exists, so a typo such as "x":
// "12" is never quietly replaced.
double number(const json& e, const char* field, size_t index, std::optional<double> fallback = {}) {
    const auto it = e.find(field);
    if (it == e.end()) {
        if (fallback)
            return *fallback;
        fail(index, std::string("missing \"") + field + "\"");
    }
    // The type is tested before get, because a mismatch there would throw the JSON library's own
    // exception, and parse catches only ScriptError.
    if (!it->is_number())
        fail(index, std::string("\"") + field + "\" must be a number");
    const double v = it->get<double>();
    if (!std::isfinite(v))
        fail(index, std::string("\"") + field + "\" must be finite");
    return v;
}

std::string text(const json& e, const char* field, size_t index) {
    const auto it = e.find(field);
    if (it == e.end())
        fail(index, std::string("missing \"") + field + "\"");
    if (!it->is_string())
        fail(index, std::string("\"") + field + "\" must be a string");
    return it->get<std::string>();
}

// Takes no fallback: an event that leaves out "down" is rejected, and 0 or 1 do not pass for false
// and true.
bool flag(const json& e, const char* field, size_t index) {
    const auto it = e.find(field);
    if (it == e.end())
        fail(index, std::string("missing \"") + field + "\"");
    if (!it->is_boolean())
        fail(index, std::string("\"") + field + "\" must be true or false");
    return it->get<bool>();
}

// Checks the fields common to all events first, then those of the given type. Fields that the type
// does not use are ignored, and members that are not set keep the defaults of InputEvent.
InputEvent parseEvent(const json& e, size_t index) {
    if (!e.is_object())
        fail(index, "must be an object");
    InputEvent event;
    event.time = number(e, "t", index);
    if (event.time < 0.0)
        fail(index, "\"t\" must not be negative");
    const std::string type = text(e, "type", index);
    using Type = InputEvent::Type;
    if (type == "key") {
        const std::string name = text(e, "key", index);
        const auto key = keyFromName(name);
        if (!key)
            fail(index, "unknown key \"" + name + "\"");
        event.key = *key;
        event.type = flag(e, "down", index) ? Type::KeyDown : Type::KeyUp;
    } else if (type == "touch") {
        const std::string phase = text(e, "phase", index);
        if (phase == "down") {
            event.type = Type::TouchDown;
        } else if (phase == "move") {
            event.type = Type::TouchMove;
        } else if (phase == "up") {
            event.type = Type::TouchUp;
        } else if (phase == "cancel") {
            event.type = Type::TouchCancel;
        } else {
            fail(index, "unknown touch phase \"" + phase + "\" (down, move, up, cancel)");
        }
        // The id is optional, so a script with one finger can leave it out and use touch 0
        // throughout.
        event.touchId = static_cast<int64_t>(number(e, "id", index, 0.0));
        // A cancel is replayed by id alone, so its position may be left out; down, move and up
        // must give both coordinates.
        const bool needsPosition = event.type != Type::TouchCancel;
        event.x = static_cast<float>(
            number(e, "x", index, needsPosition ? std::nullopt : std::optional(0.0)));
        event.y = static_cast<float>(
            number(e, "y", index, needsPosition ? std::nullopt : std::optional(0.0)));
    } else if (type == "accel") {
        event.type = Type::Acceleration;
        event.x = static_cast<float>(number(e, "x", index, 0.0));
        event.y = static_cast<float>(number(e, "y", index, 0.0));
        event.z = static_cast<float>(number(e, "z", index, -1.0));
    } else if (type == "text") {
        event.type = Type::Text;
        event.text = text(e, "text", index);
        if (!isValidUtf8(event.text))
            fail(index, "\"text\" is not valid UTF-8");
    } else if (type == "button") {
        const std::string name = text(e, "button", index);
        const auto button = controllerButtonFromName(name);
        if (!button)
            fail(index, "unknown controller button \"" + name + "\"");
        event.button = *button;
        event.controller = static_cast<int>(number(e, "controller", index, 0.0));
        event.type = flag(e, "down", index) ? Type::ControllerButtonDown : Type::ControllerButtonUp;
    } else if (type == "axis") {
        const std::string name = text(e, "axis", index);
        const auto axis = controllerAxisFromName(name);
        if (!axis)
            fail(index, "unknown controller axis \"" + name + "\"");
        event.type = Type::ControllerAxis;
        event.axis = *axis;
        event.controller = static_cast<int>(number(e, "controller", index, 0.0));
        event.value = static_cast<float>(number(e, "value", index));
    } else if (type == "press") {
        event.type = Type::Press;
        event.name = text(e, "name", index);
        if (event.name.empty())
            fail(index, "\"name\" must not be empty");
        // Without a "phase" the event keeps the default, Click.
        if (e.contains("phase")) {
            const std::string phase = text(e, "phase", index);
            if (phase == "down") {
                event.pressPhase = InputEvent::PressPhase::Down;
            } else if (phase == "up") {
                event.pressPhase = InputEvent::PressPhase::Up;
            } else {
                fail(index, "unknown press phase \"" + phase + "\" (down, up)");
            }
        }
        // The round trip through int rejects fractions: 2.0 comes back as 2.0 and passes, while
        // 1.5 comes back as 1.0 and fails.
        const double which = number(e, "index", index, 0.0);
        if (which < 0.0 || which != static_cast<double>(static_cast<int>(which)))
            fail(index, "\"index\" must be a whole number from 0");
        event.index = static_cast<int>(which);
    } else if (type == "screenshot") {
        event.type = Type::Screenshot;
        event.name = text(e, "file", index);
        if (event.name.empty())
            fail(index, "\"file\" must not be empty");
    } else {
        fail(index, "unknown type \"" + type +
                        "\" (key, touch, accel, text, button, axis, press, screenshot)");
    }
    return event;
}

}  // namespace

// Goes through add one event at a time, so the given list need not be sorted.
InputScript::InputScript(std::vector<InputEvent> events) {
    for (const InputEvent& e : events) add(e);
}

void InputScript::add(const InputEvent& event) {
    // upper_bound finds the first event strictly later than the new one, which puts it behind
    // those of equal time. Adding time 2 to 1, 2, 2, 3 inserts at position 3, just before the 3.
    const auto at =
        std::upper_bound(events_.begin(), events_.end(), event.time,
                         [](double time, const InputEvent& other) { return time < other.time; });
    events_.insert(at, event);
}

std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error) {
    // With exceptions off, a syntax error gives a discarded value instead of a throw. Empty text
    // counts as a syntax error too.
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "input script: not valid JSON";
        return std::nullopt;
    }
    // The order of these tests matters: doc is const, and looking up an absent key on a const JSON
    // object is not allowed, so contains must come before the subscript.
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
        error = "input script: expected an object with an \"events\" array";
        return std::nullopt;
    }
    // A document without a version is accepted. One that is present must be the integer 1; 1.0 is
    // stored as a floating-point number and is refused.
    if (doc.contains("version") &&
        (!doc["version"].is_number_integer() || doc["version"].get<int64_t>() != 1)) {
        error = "input script: unsupported version (this build reads version 1)";
        return std::nullopt;
    }
    InputScript script;
    try {
        size_t index = 0;
        for (const json& e : doc["events"]) script.add(parseEvent(e, index++));
    } catch (const ScriptError& e) {
        error = "input script: " + e.message;
        return std::nullopt;
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file,
                                             std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "input script: cannot open " + file.string();
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // Parsing does not know the file, so the path is appended to its message here.
    auto script = parse(content.str(), error);
    if (!script)
        error += " (" + file.string() + ")";
    return script;
}

size_t InputScript::applyUntil(double realTime, InputState& state) {
    size_t applied = 0;
    using Type = InputEvent::Type;
    while (next_ < events_.size() && events_[next_].time <= realTime) {
        const InputEvent& e = events_[next_++];
        ++applied;
        switch (e.type) {
            case Type::KeyDown:
                state.keyDown(e.key);
                break;
            case Type::KeyUp:
                state.keyUp(e.key);
                break;
            case Type::TouchDown:
                state.touchDown(e.touchId, e.x, e.y);
                break;
            case Type::TouchMove:
                state.touchMove(e.touchId, e.x, e.y);
                break;
            case Type::TouchUp:
                state.touchUp(e.touchId, e.x, e.y);
                break;
            case Type::TouchCancel:
                state.touchCancel(e.touchId);
                break;
            case Type::Acceleration:
                state.setAcceleration({e.x, e.y, e.z});
                break;
            case Type::Text:
                state.addText(e.text);
                break;
            case Type::ControllerButtonDown:
                state.controllerButtonDown(e.controller, e.button);
                break;
            case Type::ControllerButtonUp:
                state.controllerButtonUp(e.controller, e.button);
                break;
            case Type::ControllerAxis:
                state.controllerAxisMoved(e.controller, e.axis, e.value);
                break;
            case Type::Press:
            case Type::Screenshot:
                // Without a handler these events are passed over, but they still count as applied
                // and the cursor moves on.
                if (actions_)
                    actions_(e);
                break;
        }
    }
    return applied;
}

}  // namespace engine
