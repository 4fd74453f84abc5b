// What a first start does before the ride's first tap: the developer entry and the hint.
#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"
#include "game/core/LevelRun.h"
#include "game/ui/UiRefsDialogTerms.h"
#include "game/ui/UiRefsHandPostureHint.h"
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
