#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "game/core/GameWorld.h"
#include "game/core/LevelRun.h"
#include "game/core/ScriptedPresses.h"
#include "game/data/PlayerData.h"
#include "tests/game/data/DataTestSupport.h"

namespace Trelvex {
namespace {

using testing::TempFolder;

// The real game from a first start, driven as a player would: the input script presses the
// named buttons where they are on the screen and holds the throttle key.
struct Journey {
    engine::InputSystem input;
    engine::FileStorage files;
    engine::Preferences preferences{files};
    std::unique_ptr<GameWorld> game;
    std::unique_ptr<ScriptedPresses> presses;
    std::string failure;

    explicit Journey(const std::filesystem::path& folder, const std::string& script)
        : files(folder) {
        GameWorldSetup setup;
        setup.contentFolder = std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets";
        setup.frameLength = 1.0 / 60.0;
        setup.input = &input;
        setup.boot = true;
        setup.main.input = &input.state();
        setup.main.storage = &files;
        setup.main.preferences = &preferences;
        std::string error;
        if (auto texts = Localization::loadFile(setup.contentFolder / "loc" / "en.json", &error)) {
            setup.main.texts = std::move(*texts);
        }
        game = std::make_unique<GameWorld>(std::move(setup));
        presses = std::make_unique<ScriptedPresses>(game->world, input.state(), nullptr,
                                                    [this](const std::string& why) {
                                                        failure = why;
                                                        game->loop.requestQuit();
                                                    });
        auto parsed = engine::InputScript::parse(script, error);
        EXPECT_TRUE(parsed) << error;
        if (parsed) {
            parsed->setActionHandler(presses->handler());
            input.setScript(std::move(*parsed));
        }
    }
    Main& main() const { return game->main(); }
    // Runs until the script is done and `seconds` have passed.
    void runFor(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames && failure.empty(); ++i) game->runFrame();
    }
};

TEST(Journey, AFirstStartGoesFromTheTermsToTheSecondLevelAndComesBackToTheSameProgress) {
    TempFolder folder;
    const std::string firstRun = R"({"events": [
        {"t": 1.0, "type": "press", "name": "TermsAcceptBtn"},
        {"t": 2.0, "type": "press", "name": "SingleplayerBtn"},
        {"t": 3.0, "type": "press", "name": "LevelBtn", "index": 0},
        {"t": 4.0, "type": "press", "name": "SinglePlayerStartLevelBtn"},
        {"t": 5.5, "type": "press", "name": "HandpostureOkBtn"},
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
