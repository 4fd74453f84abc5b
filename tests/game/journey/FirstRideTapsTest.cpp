// What a first start does before the ride's first tap: the developer entry and the hint.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "game/bike/Bike.h"
#include "game/core/LevelRun.h"
#include "game/input/MainControls.h"
#include "game/ui/UiRefsDialogTerms.h"
#include "game/ui/UiRefsHandPostureHint.h"
#include "tests/game/ride/GameRig.h"
#include "tests/game/settings/ScriptedGame.h"

namespace Trelvex {
namespace {

using testing::press;
using testing::TempFolder;

// `trelvex --level` rides at once on a first start; the terms stay unaccepted, so the next
// ordinary start asks the player.
TEST(FirstRideTaps, TheDeveloperEntryRidesAtOnceAndLeavesTheTermsToThePlayer) {
    TempFolder folder;
    {
        testing::ScriptedGame game(folder.path, {},
                                   [](Main& main) { main.setStartLevel("Level-1-2"); });
        game.runFor(3.0);
        EXPECT_EQ(game.main().state(), State::Game);
        EXPECT_EQ(game.main().ride().levelId(), "Level-1-2");
        auto* terms = game.game->world.findObjectOfType<UiRefsDialogTerms>(true);
        ASSERT_NE(terms, nullptr);
        EXPECT_FALSE(terms->isShown()) << "nothing in front of the ride";
        EXPECT_FALSE(game.preferences.hasKey("terms-accepted"));
    }
    testing::ScriptedGame again(folder.path);
    again.runFor(1.0);
    EXPECT_TRUE(again.game->world.findObjectOfType<UiRefsDialogTerms>(true)->isShown());
}

// The finger that closes the hand-posture hint does not start the clock; the next tap does.
TEST(FirstRideTaps, ClosingTheHandPostureHintIsNotTheFirstTap) {
    TempFolder folder;
    testing::ScriptedGame game(folder.path);
    game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "SingleplayerBtn") +
              "," + press(game.at(3.0), "LevelBtn", 0) + "," +
              press(game.at(4.0), "SinglePlayerStartLevelBtn"));
    game.runFor(6.0);
    ASSERT_EQ(game.failure, "");
    ASSERT_EQ(game.main().state(), State::Game);
    auto* hint = game.game->world.findObjectOfType<UiRefsHandPostureHint>(true);
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->isShown()) << "a first ride of the first level shows it";
    game.play(press(game.at(0.2), "HandpostureOkBtn"));
    game.runFor(1.0);
    ASSERT_EQ(game.failure, "");
    EXPECT_FALSE(hint->isShown());
    EXPECT_FALSE(game.main().gameFirstTapHappened());
    EXPECT_FLOAT_EQ(game.main().ride().LevelTime, 0.0f);
    game.play(press(game.at(0.2), "InGameStartLevelBtn"));
    game.runFor(1.0);
    ASSERT_EQ(game.failure, "");
    EXPECT_TRUE(game.main().gameFirstTapHappened());
    EXPECT_GT(game.main().ride().LevelTime, 0.0f);
}

}  // namespace
}  // namespace Trelvex

namespace Trelvex {
namespace {

using testing::key;
using testing::press;
using testing::TempFolder;

// Terms, the career list, level 1 and its start, the hint closed: the ride waits for its tap.
void toTheStart(testing::ScriptedGame& game) {
    game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "SingleplayerBtn") +
              "," + press(game.at(3.0), "LevelBtn", 0) + "," +
              press(game.at(4.0), "SinglePlayerStartLevelBtn") + "," +
              press(game.at(5.5), "HandpostureOkBtn"));
    game.runFor(6.5);
    ASSERT_EQ(game.failure, "");
    ASSERT_EQ(game.main().state(), State::Game);
    ASSERT_FALSE(game.main().gameFirstTapHappened());
}

std::string touchAt(const std::string& t, float x, float y) {
    const std::string at = "\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y);
    return "{\"t\": " + t + ", \"type\": \"touch\", \"id\": 7, \"phase\": \"down\", " + at +
           "}, {\"t\": " + t + ", \"type\": \"touch\", \"id\": 7, \"phase\": \"up\", " + at + "}";
}

// The header's buttons do only what they say; the sky, or Space, starts the clock.
TEST(FirstRideTaps, ATapAwayFromTheButtonsOrSpaceStartsTheRide) {
    struct Case {
        const char* what;
        std::function<std::string(testing::ScriptedGame&)> events;
        bool starts;
    };
    const Case cases[] = {
        {"the restart button", [](auto& g) { return press(g.at(0.2), "InGameRestartBtn"); }, false},
        {"the sky, far from every button",
         [](auto& g) { return touchAt(g.at(0.2), 1920.0f * 0.5f, 1080.0f * 0.55f); }, true},
        {"the start panel", [](auto& g) { return press(g.at(0.2), "InGameStartLevelBtn"); }, true},
        {"Space",
         [](auto& g) {
             return key(g.at(0.2), "Space", true) + "," + key(g.at(0.25), "Space", false);
         },
         true},
        {"Enter",
         [](auto& g) {
             return key(g.at(0.2), "Return", true) + "," + key(g.at(0.25), "Return", false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        testing::ScriptedGame game(folder.path);
        toTheStart(game);
        game.play(c.events(game));
        game.runFor(1.0);
        ASSERT_EQ(game.failure, "");
        EXPECT_EQ(game.main().gameFirstTapHappened(), c.starts);
        EXPECT_EQ(game.main().ride().LevelTime > 0.0f, c.starts);
    }
}

// Enter (or Space) answers the hint first; the next one starts the ride.
TEST(FirstRideTaps, TheStartKeyClosesTheHintBeforeItStartsTheRide) {
    TempFolder folder;
    testing::ScriptedGame game(folder.path);
    game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "SingleplayerBtn") +
              "," + press(game.at(3.0), "LevelBtn", 0) + "," +
              press(game.at(4.0), "SinglePlayerStartLevelBtn"));
    game.runFor(6.0);
    ASSERT_EQ(game.failure, "");
    auto* hint = game.game->world.findObjectOfType<UiRefsHandPostureHint>(true);
    ASSERT_TRUE(hint != nullptr && hint->isShown());
    game.play(key(game.at(0.1), "Return", true) + "," + key(game.at(0.15), "Return", false));
    game.runFor(0.6);
    EXPECT_FALSE(hint->isShown());
    EXPECT_FALSE(game.main().gameFirstTapHappened());
    game.play(key(game.at(0.1), "Space", true) + "," + key(game.at(0.15), "Space", false));
    game.runFor(0.6);
    EXPECT_TRUE(game.main().gameFirstTapHappened());
}

// Throttle and brake held before the start charge it without moving the bike or the clock;
// let go before the start, the charge goes without a launch; held into the start, letting
// go of the brake launches.
TEST(FirstRideTaps, ThrottleAndBrakeHeldBeforeTheStartChargeIt) {
    TempFolder folder;
    testing::ScriptedGame game(folder.path);
    toTheStart(game);
    Bike* bike = game.main().ride().bike();
    ASSERT_NE(bike, nullptr);
    const float x0 = bike->transform().position().x;
    game.play(key(game.at(0.1), "Up", true) + "," + key(game.at(0.1), "Down", true));
    game.runFor(2.0);
    EXPECT_FALSE(game.main().gameFirstTapHappened());
    EXPECT_FLOAT_EQ(game.main().ride().LevelTime, 0.0f);
    EXPECT_LT(bike->speedupChargeTimer, bike->speedupChargeMaxTime - 1.0f) << "charging";
    EXPECT_NEAR(bike->transform().position().x, x0, 0.05f);

    game.play(key(game.at(0.1), "Down", false));
    game.runFor(1.0);
    EXPECT_FLOAT_EQ(bike->speedupChargeTimer, bike->speedupChargeMaxTime) << "dropped";
    EXPECT_NEAR(bike->transform().position().x, x0, 0.05f) << "no launch before the start";

    game.play(key(game.at(0.1), "Up", false) + "," + key(game.at(0.2), "Up", true) + "," +
              key(game.at(0.2), "Down", true) + "," + key(game.at(1.6), "Space", true) + "," +
              key(game.at(1.65), "Space", false) + "," + key(game.at(1.8), "Down", false));
    game.runFor(1.7);
    const float charged = bike->speedupChargeMaxTime - bike->speedupChargeTimer;
    EXPECT_GT(charged, 1.0f);
    game.runFor(0.2);
    EXPECT_TRUE(game.main().gameFirstTapHappened());
    const float vx = bike->VelocityVector().x;
    EXPECT_GT(vx, 3.0f) << "launched by the charge built before the start";
}

}  // namespace
}  // namespace Trelvex

namespace Trelvex {
namespace {

// A player who has never touched the screen is shown the keys as they are bound, not a phone.
TEST(FirstRideTaps, TheHintShowsTheBoundKeysToAPlayerWhoHasNotTouchedTheScreen) {
    testing::GameRig rig;
    rig.startUp();
    rig.main().FirstStart = true;
    rig.main().controls().settings().GetKeyCombinationSetting("keyboard.speed")->setValue("W");
    rig.click("SingleplayerBtn");
    rig.frames(30);
    ASSERT_TRUE(rig.main().selectLevel("Level-1-1"));
    rig.click("SinglePlayerStartLevelBtn");
    rig.rideToTheStart();
    auto* hint = rig.world().findObjectOfType<UiRefsHandPostureHint>(true);
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->isShown());
    EXPECT_TRUE(hint->showsKeys());
    engine::GameObject* keys = rig.world().findByName("KeysLbl", true);
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->activeInHierarchy());
    const std::string text = keys->getComponent<engine::Label>()->text();
    EXPECT_EQ(text.rfind("W  throttle\nDown  brake", 0), 0u) << text;
    EXPECT_NE(text.find("Space  boost"), std::string::npos) << text;
    EXPECT_FALSE(rig.world().findByName("Hands", true)->activeInHierarchy());
}

}  // namespace
}  // namespace Trelvex
