/*
 * Feeds small JSON scripts to the input code and checks what a program would see. A script is
 * parsed from text or loaded from a file into events ordered by time; it is then either given to
 * an InputSystem, which applies the events that are due at each beginFrame(), or driven directly
 * with applyUntil() on an InputState. Times are absolute seconds, and an event takes effect at the
 * first frame whose time is not before its own. Press and screenshot events go to a handler
 * instead of the state. Scripts that cannot be read give no result and a message in the error
 * string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/input/InputSystem.h"

namespace {

using engine::InputScript;
using engine::Key;
using engine::TouchPhase;

// The events are not in time order here: the key release at 0.50 comes before the touch at 0.20.
// The replay below therefore also depends on parsing to sort them.
constexpr const char* kRide = R"({
  "version": 1,
  "events": [
    {"t": 0.10, "type": "key", "key": "Right", "down": true},
    {"t": 0.50, "type": "key", "key": "Right", "down": false},
    {"t": 0.20, "type": "touch", "id": 1, "phase": "down", "x": 100, "y": 900},
    {"t": 0.30, "type": "touch", "id": 1, "phase": "move", "x": 140, "y": 900},
    {"t": 0.40, "type": "touch", "id": 1, "phase": "up", "x": 140, "y": 900},
    {"t": 0.25, "type": "accel", "x": 0.15, "y": 0.0, "z": -0.99},
    {"t": 0.45, "type": "text", "text": "Rider"},
    {"t": 0.60, "type": "button", "controller": 0, "button": "b", "down": true},
    {"t": 0.60, "type": "axis", "controller": 0, "axis": "leftx", "value": 0.5}
  ]
})";

TEST(InputScript, ReplaysItsTimelineAtFixedFrameTimes) {
    std::string error;
    auto script = InputScript::parse(kRide, error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 9u);

    engine::InputSystem input;
    input.setScript(*script);
    // Refers to the live state, which changes at each beginFrame(). The loop copies what it needs
    // into a Seen per frame so that earlier frames can still be checked afterwards.
    const auto& s = input.state();
    struct Seen {
        bool rightPressed = false, rightHeld = false, rightReleased = false, cancel = false;
        int touches = 0;
        TouchPhase phase = TouchPhase::Began;
        float touchX = 0, accelX = 0;
        std::string text;
    };
    std::vector<Seen> frames;
    for (int frame = 1; frame <= 40; ++frame) {  // 0.6667 s at 60 frames per second
        // One division per frame keeps rounding from building up, as adding 1/60 each time would.
        // 6 / 60.0 gives the same double as 0.10, so an event at 0.10 is due on frame 6 and not on
        // frame 7.
        input.beginFrame(frame / 60.0);
        Seen seen;
        seen.rightPressed = s.keyPressed(Key::Right);
        seen.rightHeld = s.key(Key::Right);
        seen.rightReleased = s.keyReleased(Key::Right);
        seen.cancel = s.cancelPressed();
        seen.touches = s.touchCount();
        // With no touch down there is no element 0 to read, so the defaults in Seen stay.
        if (s.touchCount() > 0) {
            seen.phase = s.touches()[0].phase;
            seen.touchX = s.touches()[0].position.x;
        }
        seen.accelX = s.acceleration().x;
        seen.text = s.text();
        frames.push_back(seen);
    }
    // Frames are counted from 1, as in the loop, so frame 6 is stored at index 5.
    auto at = [&](int frame) { return frames[static_cast<size_t>(frame - 1)]; };
    EXPECT_FALSE(at(5).rightHeld);    // 0.083 s
    EXPECT_TRUE(at(6).rightPressed);  // 0.100 s: due exactly on this frame
    // The press is reported for one frame only, while the held state lasts until the release.
    EXPECT_TRUE(at(7).rightHeld);
    EXPECT_FALSE(at(7).rightPressed);
    EXPECT_EQ(at(11).touches, 0);  // 0.183 s
    // The touch goes down at 0.20 s, which is frame 12. It is Began for that frame and Stationary
    // on the next, though no event says so: the phase is updated as frames pass.
    EXPECT_EQ(at(12).phase, TouchPhase::Began);
    EXPECT_EQ(at(13).phase, TouchPhase::Stationary);
    EXPECT_EQ(at(14).accelX, 0.0f);   // 0.233 s
    EXPECT_EQ(at(15).accelX, 0.15f);  // 0.250 s
    EXPECT_EQ(at(18).phase, TouchPhase::Moved);
    EXPECT_EQ(at(18).touchX, 140.0f);
    // Lifted at 0.40 s, frame 24. The touch stays in the list for that frame so that its end can
    // be seen, and is gone on frame 25.
    EXPECT_EQ(at(24).phase, TouchPhase::Ended);
    EXPECT_EQ(at(25).touches, 0);
    EXPECT_EQ(at(27).text, "Rider");  // 0.450 s
    // Typed text belongs to a single frame and is cleared by the next one.
    EXPECT_EQ(at(28).text, "");
    EXPECT_TRUE(at(30).rightReleased);  // 0.500 s
    EXPECT_TRUE(at(36).cancel);         // 0.600 s: the controller's B
    // An axis keeps its last value: it was set at 0.60 s, frame 36, and is read here after frame
    // 40.
    EXPECT_FLOAT_EQ(s.controllerAxis(engine::ControllerAxis::LeftX), 0.5f);
    // The last events are due at 0.60 s and the clock has reached 0.667 s, so nothing is left to
    // apply.
    EXPECT_TRUE(input.scriptFinished());

    // Replaying the same script gives the same frames.
    engine::InputSystem again;
    // Dereferenced without a check because the same text was parsed successfully above.
    again.setScript(*InputScript::parse(kRide, error));
    for (int frame = 1; frame <= 40; ++frame) {
        again.beginFrame(frame / 60.0);
        EXPECT_EQ(again.state().key(Key::Right), frames[static_cast<size_t>(frame - 1)].rightHeld);
        EXPECT_EQ(again.state().touchCount(), frames[static_cast<size_t>(frame - 1)].touches);
    }
}

TEST(InputScript, MalformedScriptsAreRefusedWithAClearMessage) {
    struct Case {
        const char* json;
        // A fragment that must occur in the error, so the rest of the wording may change freely.
        const char* message;
    };
    for (const Case c : {
             Case{"not json", "not valid JSON"},
             Case{R"({"events": 3})", "\"events\" array"},
             Case{R"({"version": 2, "events": []})", "unsupported version"},
             Case{R"({"events": [{"type": "key", "key": "W", "down": true}]})",
                  "event 0: missing \"t\""},
             Case{R"({"events": [{"t": -1, "type": "key", "key": "W", "down": true}]})",
                  "must not be negative"},
             Case{R"({"events": [{"t": 0, "type": "key", "key": "Wobble", "down": true}]})",
                  "unknown key \"Wobble\""},
             Case{R"({"events": [{"t": 0, "type": "key", "key": "W", "down": "yes"}]})",
                  "\"down\" must be true or false"},
             Case{R"({"events": [{"t": 0, "type": "touch", "phase": "hover", "x": 1, "y": 1}]})",
                  "unknown touch phase"},
             Case{R"({"events": [{"t": 0, "type": "touch", "phase": "down", "x": 1}]})",
                  "missing \"y\""},
             Case{R"({"events": [{"t": 0, "type": "button", "button": "z", "down": true}]})",
                  "unknown controller button"},
             Case{R"({"events": [{"t": 0, "type": "warp"}]})", "unknown type \"warp\""},
             Case{R"({"events": [{"t": 0, "type": "text", "text": "\ud800"}]})", "not valid"},
             Case{R"({"events": [{"t": 0, "type": "press"}]})", "missing \"name\""},
             Case{R"({"events": [{"t": 0, "type": "press", "name": "A", "phase": "hold"}]})",
                  "unknown press phase"},
             Case{R"({"events": [{"t": 0, "type": "press", "name": "A", "index": 1.5}]})",
                  "whole number"},
             Case{R"({"events": [{"t": 0, "type": "screenshot"}]})", "missing \"file\""},
         }) {
        // A new string for each case, so a message left by the previous one cannot satisfy this
        // check.
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " -> " << error;
    }
    std::string error;
    // A file that cannot be opened is reported like a parse error, through an empty result and the
    // message, not by an exception.
    EXPECT_FALSE(InputScript::load("/nonexistent/input.json", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

// Presses and screenshots are the program's to carry out: they reach the handler in their
// turn among the other events, and touch nothing in the input state themselves.
TEST(InputScript, HandsPressAndScreenshotEventsToItsHandlerInTheirTurn) {
    std::string error;
    auto script = InputScript::parse(
        R"({"events": [
            {"t": 0.1, "type": "press", "name": "LevelBtn", "index": 2},
            {"t": 0.1, "type": "key", "key": "W", "down": true},
            {"t": 0.2, "type": "press", "name": "InGameSpeedUpBtn", "phase": "down"},
            {"t": 0.3, "type": "screenshot", "file": "menu.png"}]})",
        error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> seen;
    engine::InputState state;
    // Records name, index, phase and whether W is down at that moment. Reading the state from
    // inside the handler shows which of the other events had been applied before this one.
    script->setActionHandler([&](const engine::InputEvent& e) {
        seen.push_back(e.name + ":" + std::to_string(e.index) + ":" +
                       std::to_string(static_cast<int>(e.pressPhase)) + ":" +
                       (state.key(engine::Key::W) ? "W" : "-"));
    });
    // Applies both events at 0.1. The press stands first in the script, so its handler still sees
    // W up and records LevelBtn:2:0:-.
    script->applyUntil(0.15, state);
    // Takes up after the events already applied, so LevelBtn is not handed over again.
    script->applyUntil(1.0, state);
    // An index that is left out is 0, the "down" phase is 1, and a screenshot passes its file name
    // in the name field.
    EXPECT_EQ(seen, (std::vector<std::string>{"LevelBtn:2:0:-", "InGameSpeedUpBtn:0:1:W",
                                              "menu.png:0:0:W"}));
    // A press is addressed by name and must not turn into a touch in the state.
    EXPECT_TRUE(state.touches().empty());
}

TEST(InputScript, LoadsFromAFileAndKeepsOrderAtEqualTimes) {
    // The process id keeps test runs going on at the same time from using one another's file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("trelvex-input-script-" + std::to_string(::getpid()) + ".json");
    {
        // The stream lives in its own block so that it is flushed and closed before load() opens
        // the file.
        std::ofstream out(path);
        out << R"({"events": [
            {"t": 0.5, "type": "key", "key": "Space", "down": true},
            {"t": 0.5, "type": "key", "key": "Space", "down": false},
            {"t": 0.0, "type": "key", "key": "A", "down": true}]})";
    }
    std::string error;
    auto script = InputScript::load(path, error);
    // Removed before the assertion, so a failed load does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(script) << error;
    // The A event is last in the file but earliest in time, so it moves to the front.
    EXPECT_EQ(script->events()[0].key, Key::A);
    engine::InputState state;
    state.beginFrame(0.5);
    // The count covers all three events, so those due exactly at the given time are included.
    EXPECT_EQ(script->applyUntil(0.5, state), 3u);
    // Down and up within one frame must both be reported, or a quick tap would be lost. Sorting
    // must keep the written order at equal times: with the two swapped, Space would end up held.
    EXPECT_TRUE(state.keyPressed(Key::Space));
    EXPECT_TRUE(state.keyReleased(Key::Space));
    EXPECT_FALSE(state.key(Key::Space));  // down then up, in the order written
}

}  // namespace
