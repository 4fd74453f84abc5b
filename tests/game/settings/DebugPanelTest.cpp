#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "game/data/PlayerData.h"
#include "game/input/ControlSchemePreference.h"
#include "tests/game/settings/ScriptedGame.h"

namespace Trelvex {
namespace {

using testing::press;
using testing::TempFolder;

#ifndef NDEBUG
// A debug build: the panel's scheme switch lasts until the game is closed, the coins go down
// and are saved.
TEST(DebugPanel, SwitchesTheSchemeForThisRunAndTakesCoins) {
    TempFolder folder;
    testing::ScriptedGame game(folder.path);
    game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "DebugBtn") + "," +
              press(game.at(2.3), "DebugSwitchControlsTiltBtn") + "," +
              press(game.at(2.5), "DebugCoinsMinusBtn") + "," +
              press(game.at(2.7), "DebugHideDebugBtn") + "," + press(game.at(3.0), "SettingsBtn"));
    game.runFor(3.5);
    ASSERT_EQ(game.failure, "");
    EXPECT_EQ(game.main().ControlScheme, ControlScheme::TiltToRotate);
    EXPECT_FALSE(game.preferences.hasKey(CONTROL_SCHEME_PREFERENCE)) << "not kept";
    EXPECT_EQ(game.main().playerData()->coins, 300);
}
#else
// A release build has no way into the panel.
TEST(DebugPanel, IsNotThereInARelease) {
    TempFolder folder;
    testing::ScriptedGame game(folder.path);
    game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "DebugBtn"));
    game.runFor(2.5);
    EXPECT_NE(game.failure, "");
}
#endif

}  // namespace
}  // namespace Trelvex
