#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "game/core/Main.h"
#include "game/core/RideWorld.h"
#include "game/data/PlayerDataRecordings.h"
#include "tests/game/data/DataTestSupport.h"

namespace Trelvex {
namespace {

using testing::TempFolder;

// The controller as the developer entry builds it: on the ride world's "Main" object, with the
// data folder's save files and the level scenes, fixed 1/60 s frames.
struct ControllerRig {
    RideWorld ride{std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets", 1.0 / 60.0};
    engine::FileStorage files;
    engine::Preferences preferences{files};
    engine::FixedClock clock{0, {2026, 12, 23}};
    Main* main = nullptr;
    std::vector<State> entered;

    explicit ControllerRig(const std::filesystem::path& folder) : files(folder) {
        MainSetup setup;
        setup.storage = &files;
        setup.preferences = &preferences;
        setup.clock = &clock;
        setup.sceneLibrary = ride.library.get();
        main = &ride.run->gameObject().addComponent<Main>(std::move(setup));
        main->setLevelRun(ride.run);
        main->setStateStepListenerForTesting([this](State state, bool enter, bool) {
            if (enter)
                entered.push_back(state);
        });
    }

    // Until the menu has been entered, not only asked for.
    void startUp() {
        for (int i = 0; i < 10 && (main->state() != State::Menu || main->stateChanged()); ++i) {
            ride.loop.runFrame();
        }
    }

    // Taps start once the ride is set up and holds the throttle, as --headless does.
    void rideToTheEnd(int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (main->state() == State::Game && main->gameInitialized) {
                main->gameFirstTapHappened = true;
                main->bikeControls().bikeSpeedUp = true;
            }
            ride.loop.runFrame();
            if (main->state() == State::LevelFinished || main->state() == State::GameOver) {
                return;
            }
        }
    }
};

TEST(MainLevel, ALevelRunsThroughTheControllersStatesAndItsBestTimeIsSaved) {
    TempFolder folder;
    float finishTime = 0.0f;
    {
        ControllerRig rig(folder.path);
        rig.startUp();
        ASSERT_EQ(rig.main->state(), State::Menu);
        ASSERT_NE(rig.main->playerData(), nullptr);
        EXPECT_TRUE(rig.main->playerDataSanityCheckPassed);
        EXPECT_EQ(rig.ride.run->setup().data, rig.main->playerData()) << "the ride has its data";
        EXPECT_FALSE(rig.main->selectLevel("Level-99-1"));
        ASSERT_TRUE(rig.main->selectLevel("Level-1-1"));

        rig.main->ChangeStateTo(State::Reset);
        rig.rideToTheEnd(1200);
        ASSERT_EQ(rig.main->state(), State::LevelFinished);
        const std::vector<State> expected{State::Init,      State::Menu, State::Reset,
                                          State::LoadLevel, State::Game, State::LevelFinished};
        EXPECT_EQ(rig.entered, expected);

        finishTime = rig.ride.run->LevelTime;
        const PlayerData& data = *rig.main->playerData();
        const PlayerLevel* level = data.GetLevel(1, 1, PlayerLevel::Type::Career);
        ASSERT_NE(level, nullptr);
        EXPECT_LT(finishTime, level->star0Time) << "full throttle earns a star";
        EXPECT_FLOAT_EQ(level->pbt, finishTime);
        EXPECT_FALSE(data.GetLevel(1, 2, PlayerLevel::Type::Career)->l) << "the next one opens";
        EXPECT_EQ(data.sl, 2) << "the selection moves on";
    }

    // A restart of the game reads the ride back from the save files.
    ControllerRig again(folder.path);
    again.startUp();
    ASSERT_EQ(again.main->state(), State::Menu);
    const PlayerData& data = *again.main->playerData();
    EXPECT_EQ(data.bootups, 2);
    EXPECT_FLOAT_EQ(data.GetLevel(1, 1, PlayerLevel::Type::Career)->pbt, finishTime);
    const Recording* recording = data.GetRecording("Level-1-1");
    ASSERT_NE(recording, nullptr);
    EXPECT_TRUE(recording->HasSteps()) << "the ghost's samples came back from their own file";
    EXPECT_NEAR(recording->time, finishTime, 0.0005f);
}

TEST(MainLevel, EveryFrameUnlocksWhatTheBestTimesJustifyAndShowsTheCoins) {
    TempFolder folder;
    ControllerRig rig(folder.path);
    std::optional<int> headerCoins;
    rig.main->addCoinDisplay(&headerCoins);
    rig.startUp();
    ASSERT_NE(rig.main->playerData(), nullptr);
    PlayerData& data = *rig.main->playerData();
    EXPECT_EQ(headerCoins, data.coins);

    PlayerLevel* third = data.GetLevel(1, 3, PlayerLevel::Type::Career);
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(data.GetLevel(1, 4, PlayerLevel::Type::Career)->l);
    third->pbt = 12.5f;  // as a ride elsewhere (a transfer, an event) would leave it
    data.coins += 40;
    rig.ride.loop.runFrame();
    EXPECT_FALSE(data.GetLevel(1, 4, PlayerLevel::Type::Career)->l);
    EXPECT_EQ(headerCoins, data.coins);
}

TEST(MainLevel, ABrokenSaveStopsTheStartWithItsFatalDialog) {
    TempFolder folder;
    {
        engine::FileStorage files(folder.path);
        ASSERT_TRUE(files.write("savegame.dat", "{\"coins\":\"many\"}"));
    }
    ControllerRig rig(folder.path);
    rig.startUp();
    EXPECT_EQ(rig.main->state(), State::Init) << "no menu over a save that did not load";
    EXPECT_EQ(rig.main->playerData(), nullptr);
    ASSERT_NE(rig.main->dialogs().front(), nullptr);
    EXPECT_EQ(rig.main->dialogs().front()->Id, DialogQueue::FATAL_ERROR);
}

}  // namespace
}  // namespace Trelvex
