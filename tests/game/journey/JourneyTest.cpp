#include <gtest/gtest.h>

#include <string>

#include "game/core/LevelRun.h"
#include "game/data/PlayerData.h"
#include "tests/game/journey/Journey.h"

namespace Trelvex {
namespace {

using testing::Journey;
using testing::TempFolder;

TEST(Journey, AFirstStartGoesFromTheTermsToTheSecondLevelAndComesBackToTheSameProgress) {
    TempFolder folder;
    const std::string firstRun = R"({"events": [
        {"t": 1.0, "type": "press", "name": "TermsAcceptBtn"},
        {"t": 2.0, "type": "press", "name": "SingleplayerBtn"},
        {"t": 3.0, "type": "press", "name": "LevelBtn", "index": 0},
        {"t": 4.0, "type": "press", "name": "SinglePlayerStartLevelBtn"},
        {"t": 5.5, "type": "press", "name": "HandpostureOkBtn"},
        {"t": 5.8, "type": "press", "name": "InGameStartLevelBtn"},
        {"t": 6.0, "type": "key", "key": "Up", "down": true},
        {"t": 20.0, "type": "key", "key": "Up", "down": false},
        {"t": 21.0, "type": "press", "name": "InGameLevelFinishedResumeBtn"},
        {"t": 23.0, "type": "press", "name": "LevelBtn", "index": 1},
        {"t": 24.0, "type": "press", "name": "SinglePlayerStartLevelBtn"}
    ]})";
    {
        Journey journey(folder.path, firstRun);
        journey.runFor(22.5);
        ASSERT_EQ(journey.failure, "");
        Main& main = journey.main();
        EXPECT_EQ(main.state(), State::Menu) << "back from the results";
        const PlayerData& data = *main.playerData();
        const PlayerLevel* first = data.GetLevel(1, 1, PlayerLevel::Type::Career);
        ASSERT_NE(first, nullptr);
        EXPECT_LT(first->pbt, first->star0Time) << "level 1 ridden to the goal";
        EXPECT_FALSE(data.GetLevel(1, 2, PlayerLevel::Type::Career)->l) << "level 2 is open";
        EXPECT_EQ(journey.preferences.getInt("terms-accepted", 0), 1);
        journey.runFor(4.0);
        ASSERT_EQ(journey.failure, "");
        EXPECT_EQ(main.state(), State::Game);
        EXPECT_EQ(main.ride().levelId(), "Level-1-2");
    }
    // A second start on the same folder: no terms, the menu, the same progress.
    Journey again(folder.path, R"({"events": [
        {"t": 2.0, "type": "press", "name": "SingleplayerBtn"}
    ]})");
    again.runFor(1.0);
    EXPECT_EQ(again.main().state(), State::Menu);
    again.runFor(2.0);
    ASSERT_EQ(again.failure, "") << "no terms dialog in the way";
    const PlayerData& data = *again.main().playerData();
    EXPECT_FALSE(data.GetLevel(1, 2, PlayerLevel::Type::Career)->l);
    EXPECT_LT(data.GetLevel(1, 1, PlayerLevel::Type::Career)->pbt, 11.0f);
}

// A press of a button that is not on the screen ends the script with its name and time.
TEST(Journey, APressOfAButtonThatIsNotThereFailsTheScript) {
    TempFolder folder;
    Journey journey(folder.path, R"({"events": [
        {"t": 1.0, "type": "press", "name": "SinglePlayerStartLevelBtn"}
    ]})");
    journey.runFor(2.0);
    EXPECT_EQ(journey.failure, "no visible button \"SinglePlayerStartLevelBtn\" at t=1.00 s");
}

}  // namespace
}  // namespace Trelvex
