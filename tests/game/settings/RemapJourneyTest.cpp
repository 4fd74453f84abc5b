#include <gtest/gtest.h>

#include <string>

#include "game/core/LevelRun.h"
#include "game/input/BindingRemap.h"
#include "game/input/ControlInput.h"
#include "game/input/MainControls.h"
#include "game/input/SettingsProvider.h"
#include "game/ui/UiRefsControls.h"
#include "tests/game/settings/ScriptedGame.h"

namespace Trelvex {
namespace {

using testing::key;
using testing::press;
using testing::TempFolder;

const char* value(Main& main, const char* setting) {
    return main.controls().settings().GetKeyCombinationSetting(setting)->value().c_str();
}

// A player at the keyboard binds speed to W on the controls screen and rides: W drives, the
// arrow key that drove before does nothing; after a restart W still drives.
TEST(RemapJourney, SpeedBoundToAnotherKeyDrivesAndTheOldKeyNoLonger) {
    TempFolder folder;
    {
        testing::ScriptedGame game(folder.path);
        game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + key(game.at(1.5), "Tab", true) +
                  "," + key(game.at(1.6), "Tab", false));
        game.runFor(2.0);
        ASSERT_EQ(game.failure, "");
        Main& main = game.main();
        // Pressed as the keyboard's submit would: no finger, so the bindings are shown.
        main.OnPointerDownExtended("ControlsBtn", nullptr, {});
        main.OnPointerUpExtended("ControlsBtn", nullptr, {});
        auto* controls = game.game->world.findObjectOfType<UiRefsControls>(true);
        ASSERT_NE(controls, nullptr);
        ASSERT_TRUE(controls->isShown());
        EXPECT_FALSE(controls->editorShown()) << "a keyboard player gets the bindings";
        main.OnPointerDownExtended("BindingBtn:keyboard.speed", nullptr, {});
        main.OnPointerUpExtended("BindingBtn:keyboard.speed", nullptr, {});
        EXPECT_EQ(controls->CapturingBinding, "keyboard.speed");
        game.play(key(game.at(0.2), "W", true) + "," + key(game.at(0.3), "W", false));
        game.runFor(0.5);
        EXPECT_STREQ(value(main, "keyboard.speed"), "W");
        EXPECT_EQ(controls->CapturingBinding, "");

        // The lean-back key taken for brake: the two trade, no key is left on both.
        main.OnPointerDownExtended("BindingBtn:keyboard.brake", nullptr, {});
        game.play(key(game.at(0.2), "Left", true) + "," + key(game.at(0.3), "Left", false));
        game.runFor(0.5);
        EXPECT_STREQ(value(main, "keyboard.brake"), "Left");
        EXPECT_STREQ(value(main, "keyboard.left"), "Down");
        EXPECT_NE(controls->BindingNote.find("Lean back"), std::string::npos)
            << controls->BindingNote;
        main.OnPointerDownExtended("ControlsBackBtn", nullptr, {});
        EXPECT_FALSE(controls->isShown());

        ASSERT_TRUE(main.selectLevel("Level-1-1"));
        main.ChangeStateTo(State::Reset);
        game.runFor(3.0);
        ASSERT_EQ(main.state(), State::Game);
        main.setGameFirstTapHappened(true);
        game.play(key(game.at(0.1), "Up", true));
        game.runFor(0.5);
        EXPECT_FALSE(main.bikeControls().bikeSpeedUp) << "the old key does not drive";
        game.play(key(game.at(0.0), "Up", false) + "," + key(game.at(0.1), "W", true));
        game.runFor(0.5);
        EXPECT_TRUE(main.bikeControls().bikeSpeedUp) << "the new key does";
        game.play(key(game.at(0.0), "W", false));
        game.runFor(0.2);
    }
    testing::ScriptedGame again(folder.path);
    again.runFor(2.0);
    EXPECT_STREQ(value(again.main(), "keyboard.speed"), "W") << "kept in the preferences";
    EXPECT_EQ(again.main().controlInput().bindings().keyboardKey(KeyBindings::Speed),
              engine::Key::W);
}

// The rules of a remap on the store itself: a refused value changes nothing, the same key
// again is no change, a key of the other device is not a conflict, and defaults come back.
TEST(BindingRemap, RefusesUnknownValuesSwapsWithinADeviceAndResets) {
    SettingsProvider settings;
    struct Case {
        const char* setting;
        const char* value;
        RemapResult::Outcome outcome;
        const char* swappedWith;
    };
    const Case cases[] = {
        {"keyboard.speed", "NoSuchKey", RemapResult::Outcome::Refused, ""},
        {"keyboard.speed", "up", RemapResult::Outcome::Unchanged, ""},
        {"controller.speed", "Space", RemapResult::Outcome::Refused, ""},
        {"controller.boost", "righttrigger", RemapResult::Outcome::Swapped, "controller.speed"},
        {"keyboard.pause", "W", RemapResult::Outcome::Changed, ""},
        {"keyboard.restart", "w", RemapResult::Outcome::Swapped, "keyboard.pause"},
        {"no.such.binding", "W", RemapResult::Outcome::Refused, ""},
    };
    for (const Case& c : cases) {
        const RemapResult r = remapBinding(settings, c.setting, c.value);
        EXPECT_EQ(r.outcome, c.outcome) << c.setting << " = " << c.value;
        EXPECT_EQ(r.swappedWith, c.swappedWith) << c.setting << " = " << c.value;
    }
    EXPECT_EQ(settings.GetKeyCombinationSetting("controller.speed")->value(), "a");
    EXPECT_EQ(settings.GetKeyCombinationSetting("keyboard.pause")->value(), "R");
    EXPECT_EQ(settings.GetKeyCombinationSetting("keyboard.restart")->value(), "w");
    resetAllBindings(settings);
    for (const auto& [k, v] : SettingsProvider::defaults()) {
        EXPECT_EQ(settings.GetKeyCombinationSetting(k)->value(), v) << k;
    }
}

}  // namespace
}  // namespace Trelvex
