#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiQuery.h"
#include "game/core/GameWorld.h"
#include "game/core/LevelRun.h"
#include "game/core/ScriptedPresses.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsSingleplayerLevelBtn.h"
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
    // Input events from now on, as a script gives them (times from now).
    void play(const std::string& events) {
        std::string error;
        auto parsed = engine::InputScript::parse(R"({"events": [)" + events + "]}", error);
        ASSERT_TRUE(parsed) << error;
        std::vector<engine::InputEvent> shifted = parsed->events();
        for (auto& e : shifted) e.time += game->world.time().unscaledTime();
        engine::InputScript script(std::move(shifted));
        script.setActionHandler(presses->handler());
        input.setScript(std::move(script));
    }
    // A press of the named button now, as an input script does it.
    void press(const std::string& name, int index = 0) {
        play(R"({"t": 0, "type": "press", "name": ")" + name + R"(", "index": )" +
             std::to_string(index) + "}");
        runFor(0.5);
    }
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

// The place among the visible level buttons of that level, -1 when it is not on the screen.
int visibleLevelButton(const engine::World& world, const char* name, int region, int level) {
    const auto buttons = engine::findVisibleButtons(world, name);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto* refs = buttons[i].object->getComponent<UiRefsSingleplayerLevelBtn>();
        if (refs != nullptr && refs->Region == region && refs->Level == level) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A player who rode the first two regions to three stars: the menu opens the next regions by
// their stars and the crazy levels, and the first level of each region and a crazy level start
// from their buttons.
TEST(Journey, TheFirstLevelOfEveryRegionAndACrazyLevelStartFromTheMenu) {
    TempFolder folder;
    {
        Journey journey(folder.path, R"({"events": [
            {"t": 1.0, "type": "press", "name": "TermsAcceptBtn"}
        ]})");
        journey.runFor(2.0);
        ASSERT_EQ(journey.failure, "");
        PlayerData& data = *journey.main().playerData();
        for (int region = 1; region <= 2; ++region) {
            for (int nr = 1; nr <= 30; ++nr) {
                PlayerLevel* level = data.GetLevel(region, nr, PlayerLevel::Type::Career);
                ASSERT_NE(level, nullptr);
                level->pbt = level->star2Time;
            }
        }
        journey.runFor(0.5);
        ASSERT_TRUE(journey.main().savePlayerData());
    }
    struct Case {
        const char* list;    // the menu button to the level list
        const char* button;  // the level buttons' name
        int region, level;
        const char* id;
    };
    const Case cases[] = {
        {"SingleplayerBtn", "LevelBtn", 1, 1, "Level-1-1"},
        {"SingleplayerBtn", "LevelBtn", 2, 1, "Level-2-1"},
        {"SingleplayerBtn", "LevelBtn", 3, 1, "Level-3-1"},
        {"CrazyLevelsBtn", "CrazyLevelBtn", 1, 1, "CrazyLevel-1-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Journey journey(folder.path, R"({"events": []})");
        journey.runFor(3.0);
        Main& main = journey.main();
        ASSERT_EQ(main.state(), State::Menu);
        // What the progress opened is told in dialogs first (the store, the crazy levels).
        for (int i = 0; i < 10 && main.getCurrentlyShownDialogData() != nullptr; ++i) {
            journey.runFor(1.0);
            journey.press("DialogOkBtn");
        }
        journey.press(c.list);
        const engine::World& world = journey.game->world;
        int index = visibleLevelButton(world, c.button, c.region, c.level);
        // The list opens at the last region and scrolls sideways: a swipe to the right brings
        // the region before into view, one to the left the next.
        for (int swipe = 0; swipe < 8 && index < 0; ++swipe) {
            const auto shown = engine::findVisibleButtons(world, c.button);
            ASSERT_FALSE(shown.empty());
            // Panels hold rows of ten: the leftmost button shown tells the column in view.
            const auto* first = shown.front().object->getComponent<UiRefsSingleplayerLevelBtn>();
            const bool earlier =
                c.region < first->Region ||
                (c.region == first->Region && (c.level - 1) % 10 < (first->Level - 1) % 10);
            const char* swipeRight = R"(
                {"t": 0.0, "type": "touch", "id": 1, "phase": "down", "x": 200, "y": 360},
                {"t": 0.1, "type": "touch", "id": 1, "phase": "move", "x": 600, "y": 360},
                {"t": 0.2, "type": "touch", "id": 1, "phase": "up", "x": 1000, "y": 360})";
            const char* swipeLeft = R"(
                {"t": 0.0, "type": "touch", "id": 1, "phase": "down", "x": 1000, "y": 360},
                {"t": 0.1, "type": "touch", "id": 1, "phase": "move", "x": 600, "y": 360},
                {"t": 0.2, "type": "touch", "id": 1, "phase": "up", "x": 200, "y": 360})";
            journey.play(earlier ? swipeRight : swipeLeft);
            journey.runFor(1.5);
            index = visibleLevelButton(world, c.button, c.region, c.level);
        }
        ASSERT_GE(index, 0) << "the level's button is on the screen";
        journey.press(c.button, index);
        journey.press("SinglePlayerStartLevelBtn");
        journey.runFor(2.0);
        ASSERT_EQ(journey.failure, "");
        EXPECT_EQ(main.state(), State::Game);
        EXPECT_EQ(main.ride().levelId(), c.id);
    }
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
