#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/platform/Log.h"
#include "game/core/DialogQueue.h"
#include "game/data/PlayerData.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

using testing::GameRig;
using testing::TempFolder;

std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        out[entry.path().filename().string()] = bytes.str();
    }
    return out;
}

// A first start: the loaders answer at once, so the menu opens after the five loading stages
// and the four frames of screen warm-up; the new player's data is saved with its first day.
TEST(StartUp, AFirstStartOpensTheMenuAfterNineFramesOfInitAndSavesTheNewPlayer) {
    GameRig rig;
    int initFrames = 0;
    rig.main().setStateStepListenerForTesting([&](State state, bool enter, bool exit) {
        if (state == State::Init && !enter && !exit)
            ++initFrames;
    });
    rig.startUp();
    EXPECT_EQ(initFrames, 9);
    EXPECT_TRUE(rig.main().FirstStart);
    EXPECT_FALSE(rig.main().ignoreInput);
    EXPECT_EQ(rig.data().bootups, 1);
    EXPECT_EQ(rig.data().daysPlayed, 1);
    EXPECT_EQ(rig.data().daysPlayedInARow(), 1);
    EXPECT_TRUE(std::filesystem::exists(rig.ownFolder->path / "savegame.dat"));
    EXPECT_EQ(rig.main().pingRequestsSent(), 1);
    EXPECT_FALSE(rig.main().IsOnline) << "no service configured";

    // The second start on the same day counts the start, not the day.
    GameRig again(rig.ownFolder->path);
    again.startUp();
    EXPECT_FALSE(again.main().FirstStart);
    EXPECT_EQ(again.data().bootups, 2);
    EXPECT_EQ(again.data().daysPlayed, 1);
}

// Every way the start can fail: the right log line and fatal dialog, no menu, and every file
// of the data folder exactly as it was.
TEST(StartUp, AFailedStartShowsItsFatalDialogAndWritesNothing) {
    struct Case {
        const char* name;
        const char* mainFile;   // null = none
        const char* stepsFile;  // null = none
        bool writesFail;
        const char* logLine;
        const char* dialogKey;
    };
    const Case cases[] = {
        {"broken main file", "{\"coins\": \"many\"", nullptr, false, "Savegame loading failed.",
         "playerdata_loading_failed"},
        {"unwritable folder", nullptr, nullptr, true, "Savegame saving test failed.",
         "playerdata_saving_test_failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (c.mainFile != nullptr)
            std::ofstream(folder.path / "savegame.dat") << c.mainFile;
        if (c.stepsFile != nullptr)
            std::ofstream(folder.path / "savegame-recording-steps.dat") << c.stepsFile;
        const auto before = filesIn(folder.path);
        engine::LogCapture log;
        GameRig rig(folder.path, testing::gameAssets(),
                    [](MainSetup& setup) { setup.settings.LOG = true; });
        if (c.writesFail) {
            rig.files.setFaultInjectorForTesting([](engine::FileStorage::Stage stage) {
                return stage == engine::FileStorage::Stage::Open;
            });
        }
        rig.frames(30);
        EXPECT_EQ(rig.main().state(), State::Init) << "no menu";
        EXPECT_TRUE(rig.main().ignoreInput) << "the buttons stay off, but for the quit";
        EXPECT_TRUE(log.contains(c.logLine)) << c.logLine;
        bool dialog = false;
        for (const DialogData& d : rig.main().dialogs().entries()) {
            dialog = dialog || (d.Id == DialogQueue::FATAL_ERROR &&
                                d.Text.find(c.dialogKey) != std::string::npos);
        }
        EXPECT_TRUE(dialog) << c.dialogKey;
        EXPECT_EQ(filesIn(folder.path), before) << "every file byte for byte as it was";
    }
}

// A steps file cut short (a full disk, a crash of another program) holds only ghosts: the
// start asks, in the game's words, whether to play on without them. Yes keeps the damaged file
// aside byte for byte and starts with the progress intact; no quits and changes nothing.
TEST(StartUp, ADamagedGhostFileAsksAndKeepsTheProgressWithoutTheGhosts) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "play on" : "quit");
        TempFolder folder;
        {
            GameRig rig(folder.path);
            rig.startRide("Level-1-1");
            rig.rideToTheEnd(1500);
            ASSERT_EQ(rig.main().state(), State::LevelFinished);
            rig.data().coins = 4321;
            ASSERT_TRUE(rig.main().savePlayerData());
        }
        const auto stepsPath = folder.path / "savegame-recording-steps.dat";
        std::string steps = filesIn(folder.path).at("savegame-recording-steps.dat");
        ASSERT_GT(steps.size(), 100u);
        steps.resize(steps.size() / 2);  // truncated mid-way
        std::ofstream(stepsPath, std::ios::binary | std::ios::trunc) << steps;
        const auto before = filesIn(folder.path);

        bool quit = false;
        GameRig rig(folder.path, testing::gameAssets(),
                    [&](MainSetup& setup) { setup.quit = [&] { quit = true; }; });
        rig.frames(30);
        EXPECT_EQ(rig.main().state(), State::Init);
        const DialogData* shown = rig.main().getCurrentlyShownDialogData();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Id, Main::DAMAGED_GHOSTS_DIALOG);
        EXPECT_EQ(shown->Text, rig.main().Localize("damagedGhostsDialog"));
        EXPECT_EQ(shown->YesText, rig.main().Localize("damagedGhostsKeepBtn"));
        EXPECT_EQ(rig.main().dialogs().size(), 1u) << "no fatal dialog behind it";
        EXPECT_EQ(filesIn(folder.path), before) << "nothing is written before the answer";

        rig.click(keep ? "DialogYesBtn" : "DialogNoBtn");
        if (!keep) {
            EXPECT_TRUE(quit);
            EXPECT_EQ(filesIn(folder.path), before);
            continue;
        }
        rig.startUp();
        EXPECT_EQ(rig.data().coins, 4321);
        const Recording* ride = rig.data().GetRecording("Level-1-1");
        ASSERT_NE(ride, nullptr) << "the recording stays, without its ghost";
        EXPECT_EQ(ride->time, 9999.0f);
        const auto after = filesIn(folder.path);
        ASSERT_TRUE(after.contains("savegame-recording-steps.damaged.dat"));
        EXPECT_EQ(after.at("savegame-recording-steps.damaged.dat"), steps);
        if (after.contains("savegame-recording-steps.dat")) {
            EXPECT_NE(after.at("savegame-recording-steps.dat"), steps) << "a fresh one";
        }
    }
}

}  // namespace
}  // namespace Trelvex
