// The ghosts' samples are by far the largest save file: only a stored or removed recording
// writes them again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "game/data/SaveFiles.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

using testing::GameRig;
using testing::TempFolder;

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(StepsFileWrites, SmallSavesLeaveTheStepsFileAloneAndANewGhostWritesIt) {
    TempFolder folder;
    const std::filesystem::path steps = folder.path / std::string(SaveFiles::STEPS_FILE);
    const std::filesystem::path main = folder.path / std::string(SaveFiles::MAIN_FILE);
    // Long ago, so that any write shows.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    std::string written;
    int coins = 0;
    {
        GameRig rig(folder.path);
        rig.startRide();
        rig.rideToTheEnd(1200);
        ASSERT_EQ(rig.main().state(), State::LevelFinished);
        ASSERT_TRUE(std::filesystem::exists(steps)) << "the finish stored a ghost";
        written = bytesOf(steps);
        EXPECT_NE(written.find("Level-1-1"), std::string::npos);
        std::filesystem::last_write_time(steps, longAgo);

        // Coins, the sound switch and the name on the results panel save the player data only.
        const std::string mainBefore = bytesOf(main);
        rig.data().coins += 7;
        coins = rig.data().coins;
        ASSERT_TRUE(rig.main().savePlayerData());
        rig.main().OnHighscoreNameInputEndEdit("Ann");
        rig.click("InGameLevelFinishedResumeBtn");
        rig.frames(10);
        rig.click("SoundBtn");
        EXPECT_NE(bytesOf(main), mainBefore);
        EXPECT_EQ(bytesOf(steps), written);
        EXPECT_EQ(std::filesystem::last_write_time(steps), longAgo);
    }
    // Nor does the next start, which loads, links and saves again.
    GameRig again(folder.path);
    again.startUp();
    EXPECT_EQ(again.data().coins, coins) << "the small save reached the file";
    EXPECT_EQ(bytesOf(steps), written);
    EXPECT_EQ(std::filesystem::last_write_time(steps), longAgo);
}

// A steps write that fails is tried again by the next save, however small.
TEST(StepsFileWrites, AGhostWhoseSamplesCouldNotBeWrittenIsWrittenByTheNextSave) {
    TempFolder folder;
    const std::filesystem::path steps = folder.path / std::string(SaveFiles::STEPS_FILE);
    GameRig rig(folder.path);
    rig.startRide();
    // A folder in the file's place: the steps file cannot be replaced, the main file can.
    std::filesystem::create_directories(steps / "in-the-way");
    rig.rideToTheEnd(1200);
    ASSERT_EQ(rig.main().state(), State::LevelFinished);
    std::filesystem::remove_all(steps);
    rig.data().coins += 1;
    ASSERT_TRUE(rig.main().savePlayerData());
    EXPECT_NE(bytesOf(steps).find("Level-1-1"), std::string::npos);
}

}  // namespace
}  // namespace Trelvex
