/*
 * Checks how named text settings turn into key and controller bindings and how those bindings
 * answer questions about an input state. KeyBindings first fetches its settings from a
 * SettingsProvider and then derives keys and controls from them; a setting changed later has no
 * effect until they are derived again. The tests feed an InputState by hand and need no world or
 * event loop. Where values must be stored, a Preferences object over a temporary folder stands
 * behind the provider.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/input/InputState.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/input/KeyBindings.h"
#include "game/input/SettingsProvider.h"

namespace Trelvex {
namespace {

using engine::ControllerAxis;
using engine::ControllerButton;
using engine::Key;

// A temporary folder that lives as long as the test. Declare it before the storage that uses it,
// so that it is destroyed after that storage.
struct Folder {
    std::filesystem::path path;
    Folder() {
        // GoogleTest returns null here when no test is running, so a Folder may be created only
        // inside a test. Process id and test name together keep test processes that run side by
        // side out of each other's folder.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("trelvex-input-" + std::to_string(::getpid()) + "-" + info->name());
        // Clears what an aborted run with the same process id may have left, so the test starts
        // without stored preferences.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        // The overload with an error code reports a failed removal instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

using Query = bool (KeyBindings::*)(const engine::InputState&) const;

// One action: its query, the keys that hold it by default and the controller feed that does.
struct ActionCase {
    const char* name;
    Query query;
    std::vector<Key> keys;
    std::function<void(engine::InputState&)> controller;
};

// Left and right use the same stick axis and differ only in sign, -0.9 against 0.9, so a binding
// that ignored the direction would answer both queries and fail the cross-check.
std::vector<ActionCase> heldActions() {
    return {
        {"speed",
         &KeyBindings::isSpeedPressed,
         {Key::Up},
         [](auto& in) { in.controllerAxisMoved(0, ControllerAxis::TriggerRight, 0.8f); }},
        {"brake",
         &KeyBindings::isBrakePressed,
         {Key::Down},
         [](auto& in) { in.controllerAxisMoved(0, ControllerAxis::TriggerLeft, 0.8f); }},
        {"boost",
         &KeyBindings::isBoostPressed,
         {Key::Space},
         [](auto& in) { in.controllerButtonDown(0, ControllerButton::A); }},
        {"left",
         &KeyBindings::isTiltLeftPressed,
         {Key::Left, Key::A},
         [](auto& in) { in.controllerAxisMoved(0, ControllerAxis::LeftX, -0.9f); }},
        {"right",
         &KeyBindings::isTiltRightPressed,
         {Key::Right, Key::D},
         [](auto& in) { in.controllerAxisMoved(0, ControllerAxis::LeftX, 0.9f); }},
    };
}

KeyBindings boundTo(SettingsProvider& settings) {
    KeyBindings bindings;
    // Fetching comes before deriving: the second call takes no provider and works from what the
    // first one fetched. Callers declare the provider before the bindings, so it outlives them.
    bindings.initInputSettingsIfNeeded(settings);
    bindings.updateControlsFromSettings();
    return bindings;
}

TEST(KeyBindings, DefaultsDriveWithArrowsAdSpaceAndAStandardController) {
    SettingsProvider settings;
    const KeyBindings bindings = boundTo(settings);
    const std::vector<ActionCase> actions = heldActions();
    // Every input is put to all five queries and exactly one may say yes. Seven keys give 35
    // checks and five controller feeds give 25, so an input bound to two actions fails as surely
    // as one bound to none.
    for (const ActionCase& action : actions) {
        for (Key key : action.keys) {
            // A new state for each key, since a key left down from the round before would make a
            // second query true.
            engine::InputState input;
            input.keyDown(key);
            for (const ActionCase& other : actions) {
                // Comparing addresses works because both loops take references into the same
                // vector; with copies no pair would ever match.
                EXPECT_EQ((bindings.*other.query)(input), &other == &action)
                    << action.name << " key " << engine::keyName(key) << " asks " << other.name;
            }
        }
        engine::InputState input;
        action.controller(input);
        for (const ActionCase& other : actions) {
            EXPECT_EQ((bindings.*other.query)(input), &other == &action)
                << action.name << " on the controller asks " << other.name;
        }
    }
}

TEST(KeyBindings, PauseAndRestartCountOnlyTheFrameTheyWentDown) {
    SettingsProvider settings;
    // Set before boundTo() derives the controls, so no second derivation is needed for the stick
    // to count as restart.
    ASSERT_TRUE(settings.GetKeyCombinationSetting("controller.restart")->setValue("+righty"));
    KeyBindings bindings = boundTo(settings);
    engine::InputState input;

    struct Frame {
        std::function<void()> feed;
        bool pause;
        bool restart;
        bool speedWas;
    };
    // The rows share one input state and build on each other. Escape from the first row is never
    // released, so Start in the third row must count as a new pause although the key is still
    // held.
    const std::vector<Frame> frames = {
        {[&] { input.keyDown(Key::Escape); }, true, false, false},
        {[] {}, false, false, false},  // still held
        {[&] { input.controllerButtonDown(0, ControllerButton::Start); }, true, false, false},
        {[&] { input.keyDown(Key::R); }, false, true, false},
        {[&] { input.controllerAxisMoved(0, ControllerAxis::RightY, 0.9f); }, false, true, false},
        {[] {}, false, false, false},  // the stick stays pushed
        // Speed "was pressed": the key while held, the controller only when it goes down.
        {[&] { input.keyDown(Key::Up); }, false, false, true},
        {[] {}, false, false, true},
        {[&] { input.keyUp(Key::Up); }, false, false, false},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        // Opens the input frame before the feed, so that earlier presses are old by now and those
        // of the feed are new.
        input.beginFrame(static_cast<double>(i));
        frames[i].feed();
        // Runs after the feed and before the queries. The stick shows why the bindings need to
        // follow frames: it stays at 0.9 in rows 4 and 5 (counted from zero), yet restart is true
        // in row 4 only.
        bindings.beginFrame(input);
        EXPECT_EQ(bindings.wasPausePressed(input), frames[i].pause) << "frame " << i;
        EXPECT_EQ(bindings.wasRestartPressed(input), frames[i].restart) << "frame " << i;
        EXPECT_EQ(bindings.wasSpeedPressed(input), frames[i].speedWas) << "frame " << i;
    }
}

TEST(KeyBindings, AnUnsetControllerControlMakesTheQueryFalseEvenWithTheKeyHeld) {
    SettingsProvider settings;
    KeyBindings bindings;
    bindings.initInputSettingsIfNeeded(settings);  // fetched but not yet derived
    engine::InputState input;
    input.keyDown(Key::Up);
    input.keyDown(Key::Escape);
    EXPECT_FALSE(bindings.isSpeedPressed(input));
    EXPECT_FALSE(bindings.wasPausePressed(input));
    // The input state is not touched from here on. The same held keys now give true, so the
    // answers above were false because of the bindings alone.
    bindings.updateControlsFromSettings();
    EXPECT_TRUE(bindings.isSpeedPressed(input));
    EXPECT_TRUE(bindings.wasPausePressed(input));
}

TEST(KeyBindings, ChangedBindingsAreKeptInThePreferencesAndTakeEffectWhenReread) {
    Folder folder;
    engine::FileStorage storage(folder.path);
    {
        // The block ends the life of these preferences before a second object reads the folder, so
        // the values found later must have come through the storage.
        engine::Preferences preferences(storage);
        SettingsProvider settings(&preferences);
        KeyBindings bindings = boundTo(settings);
        EXPECT_TRUE(settings.GetKeyCombinationSetting("keyboard.speed")->setValue("w"));
        EXPECT_TRUE(settings.GetKeyCombinationSetting("controller.boost")->setValue("X"));
        // Refused: no such key or control; nothing changes.
        EXPECT_FALSE(settings.GetKeyCombinationSetting("keyboard.brake")->setValue("Wobble"));
        // "Up" is a valid name for a key but not for a controller control, so each kind of setting
        // checks against its own names.
        EXPECT_FALSE(settings.GetKeyCombinationSetting("controller.brake")->setValue("Up"));
        // An unknown setting name gives null, so the result may be used without a check only for
        // names that are known to exist.
        EXPECT_EQ(settings.GetKeyCombinationSetting("nothing.here"), nullptr);

        engine::InputState input;
        input.keyDown(Key::W);
        EXPECT_FALSE(bindings.isSpeedPressed(input));  // until the bindings are derived again
        bindings.updateControlsFromSettings();
        EXPECT_TRUE(bindings.isSpeedPressed(input));
        EXPECT_EQ(bindings.keyboardKey(KeyBindings::Brake), Key::Down);
    }
    engine::Preferences reloaded(storage);
    EXPECT_EQ(reloaded.getString("keyboard.speed"), "w");
    SettingsProvider settings(&reloaded);
    const KeyBindings bindings = boundTo(settings);
    // The text is kept as it was typed, "w", and reading it still gives Key::W. In the same way
    // "X" comes back as the control named "x".
    EXPECT_EQ(bindings.keyboardKey(KeyBindings::Speed), Key::W);
    EXPECT_EQ(bindings.controllerControl(KeyBindings::Boost)->name(), "x");
    // Back to the default: the stored value goes.
    settings.GetKeyCombinationSetting("keyboard.speed")->resetToDefault();
    EXPECT_FALSE(reloaded.hasKey("keyboard.speed"));
    EXPECT_EQ(settings.GetKeyCombinationSetting("keyboard.speed")->value(), "Up");
}

TEST(KeyBindings, ABrokenStoredBindingFallsBackToItsDefaultWithAWarning) {
    Folder folder;
    engine::FileStorage storage(folder.path);
    engine::Preferences preferences(storage);
    // Written straight into the preferences, past the check in setValue(), which would have
    // refused the two bad names.
    preferences.setString("keyboard.left", "NoSuchKey");
    preferences.setString("controller.right", "+wobble");
    preferences.setString("controller.left", "dpleft");
    // Must exist before the provider, because the warnings are already logged by the time its
    // constructor returns.
    engine::LogCapture log;
    SettingsProvider settings(&preferences);
    EXPECT_TRUE(log.contains("keyboard.left"));
    EXPECT_TRUE(log.contains("controller.right"));
    const KeyBindings bindings = boundTo(settings);
    EXPECT_EQ(bindings.keyboardKey(KeyBindings::Left), Key::Left);
    EXPECT_EQ(bindings.controllerControl(KeyBindings::Right)->name(), "+leftx");
    // A valid stored value next to the broken ones is still used, so the fallback works setting by
    // setting.
    EXPECT_EQ(bindings.controllerControl(KeyBindings::Left)->name(), "dpleft");
    EXPECT_EQ(preferences.getString("keyboard.left"), "NoSuchKey");  // nothing is lost
}

TEST(ControllerControl, NamesRoundTrip) {
    for (const char* name : {"a", "start", "dpleft", "righttrigger", "+leftx", "-lefty"}) {
        const auto control = ControllerControl::fromName(name);
        ASSERT_TRUE(control.has_value()) << name;
        EXPECT_EQ(control->name(), name);
    }
    // An axis without a sign means its positive direction, so this name does not come back as it
    // was given and is kept out of the loop above.
    EXPECT_EQ(ControllerControl::fromName("leftx")->name(), "+leftx");
    EXPECT_FALSE(ControllerControl::fromName("").has_value());
    // A sign needs an axis after it, and "Space" in the next check is the name of a key, not of a
    // control.
    EXPECT_FALSE(ControllerControl::fromName("-").has_value());
    EXPECT_FALSE(ControllerControl::fromName("Space").has_value());
}

}  // namespace
}  // namespace Trelvex
