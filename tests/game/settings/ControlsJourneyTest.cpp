/*
 * Plays the touch controls from the editor to the ride and checks that one button position
 * survives each step. Scripted presses open the editor, a scripted finger drags the button, and a
 * ride is started to compare the button on screen with the stored numbers. A second game on the
 * same folder then repeats the ride without touching the controls, so what it shows can only come
 * from what the first one saved.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameWorld.h"
#include "game/core/ScriptedPresses.h"
#include "game/data/PlayerData.h"
#include "game/input/ControlSchemePreference.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/game/settings/ScriptedGame.h"

namespace Trelvex {
namespace {

using testing::press;
using testing::TempFolder;
using Game = testing::ScriptedGame;

// Corners 0 and 2 are taken as opposite ones, so their mean is the centre: (100, 50) and (300,
// 150) give (200, 100).
engine::Vec2 centreOf(const engine::RectTransform& r) {
    const auto c = r.screenCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// The id is the same in each event, which makes down, move and up one finger's gesture. The time t
// is text as at() returns it.
std::string touch(const std::string& t, const char* phase, engine::Vec2 p) {
    return "{\"t\": " + t + ", \"type\": \"touch\", \"id\": 7, \"phase\": \"" + phase +
           "\", \"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) + "}";
}

// A player opens the controls, chooses tilt, drags the speed button up and to the middle,
// confirms and rides: the ride's speed button is where it was dropped, also after a restart.
TEST(ControlsJourney, TheDraggedSpeedButtonIsWhereTheRideShowsItAlsoAfterARestart) {
    TempFolder folder;
    // Both values outlive the first game, because the second one is compared with them.
    engine::Vec2 dropped;
    std::array<float, 4> stored{};
    {
        Game game(folder.path);
        game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "ControlsBtn") +
                  "," + press(game.at(2.5), "ControlSchemeTiltBtn"));
        game.runFor(3.0);
        ASSERT_EQ(game.failure, "");
        EXPECT_EQ(game.main().ControlScheme, ControlScheme::TiltToRotate);
        engine::RectTransform* drag = game.rectOf("SpeedDrag");
        ASSERT_NE(drag, nullptr);
        ASSERT_TRUE(drag->gameObject().activeInHierarchy()) << "the editor is shown under a finger";
        const engine::Vec2 from = centreOf(*drag);
        const engine::Vec2 to{from.x - 700.0f, from.y + 400.0f};
        engine::Vec2 mid{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f};
        // The times go on from the 3 seconds already played: at(0.1) is "3.100" here. The 0.6
        // seconds run below reach past the lift at 0.4.
        game.play(touch(game.at(0.1), "down", from) + "," + touch(game.at(0.2), "move", mid) + "," +
                  touch(game.at(0.3), "move", to) + "," + touch(game.at(0.4), "up", to));
        game.runFor(0.6);
        ASSERT_EQ(game.failure, "");
        // Taken before the editor is closed, while the dragged button is still the one on screen.
        dropped = centreOf(*drag);
        EXPECT_NEAR(dropped.x, to.x, 1.0f) << "follows the finger";
        EXPECT_NEAR(dropped.y, to.y, 1.0f);
        game.play(press(game.at(0.2), "TouchDoneBtn") + "," +
                  press(game.at(1.0), "SingleplayerBtn") + "," + press(game.at(2.0), "LevelBtn") +
                  "," + press(game.at(3.0), "SinglePlayerStartLevelBtn") + "," +
                  press(game.at(4.5), "HandpostureOkBtn"));
        game.runFor(6.0);
        ASSERT_EQ(game.failure, "");
        EXPECT_EQ(game.main().state(), State::Game);
        engine::RectTransform* speed = game.rectOf("InGameSpeedUpBtn");
        ASSERT_NE(speed, nullptr);
        stored = game.main().playerData()->TouchSpeed();
        // Slots 2 and 3 of TouchSpeed() are the button's x and y. They are compared exactly, since
        // the ride should use the stored numbers as they are.
        EXPECT_EQ(speed->anchoredPosition.x, stored[2]);
        EXPECT_EQ(speed->anchoredPosition.y, stored[3]);
        EXPECT_NE(stored[3], 0.0f) << "moved up from the corner";
        EXPECT_NEAR(centreOf(*speed).x, dropped.x, 40.0f) << "where it was dropped on screen";
        EXPECT_NEAR(centreOf(*speed).y, dropped.y, 40.0f);
    }
    // The first game is gone by now, so this one starts from the files in the folder.
    Game again(folder.path);
    // Read before a frame is run, so it shows what was stored and not what this run sets.
    EXPECT_EQ(LoadControlScheme(again.preferences), ControlScheme::TiltToRotate);
    again.play(press(again.at(2.0), "SingleplayerBtn") + "," + press(again.at(3.0), "LevelBtn") +
               "," + press(again.at(4.0), "SinglePlayerStartLevelBtn") + "," +
               press(again.at(5.5), "InGameStartLevelBtn"));
    again.runFor(6.0);
    ASSERT_EQ(again.failure, "");
    EXPECT_EQ(again.main().ControlScheme, ControlScheme::TiltToRotate);
    EXPECT_EQ(again.main().state(), State::Game);
    engine::RectTransform* speed = again.rectOf("InGameSpeedUpBtn");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->anchoredPosition.x, stored[2]);
    EXPECT_EQ(speed->anchoredPosition.y, stored[3]);
    EXPECT_NEAR(centreOf(*speed).x, dropped.x, 40.0f);
    EXPECT_TRUE(speed->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace Trelvex
