#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/core/Main.h"
#include "game/core/RideWorld.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerDataRecordings.h"

namespace Trelvex {
namespace {

// The controller's states drive a ride of a real level: Reset, LoadLevel, Game, then the goal.
TEST(MainRide, TheControllerRunsTheRideThroughItsStatesAndScoresTheGoalOnce) {
    RideWorld ride(std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets", 1.0 / 60.0);
    PlayerData data;
    PlayerDataRecordings steps;
    Catalogue::mergeLevels(data);
    Catalogue::mergeBikes(data);
    data.Init(steps);
    data.selectedLevelNr(1);
    int saves = 0;
    LevelRun::Setup setup;
    setup.library = ride.library.get();
    setup.data = &data;
    setup.steps = &steps;
    setup.save = [&saves] { ++saves; };
    ride.run->configure(setup);

    MainSetup mainSetup;
    Main& main = ride.world.createObject("Controller").addComponent<Main>(std::move(mainSetup));
    main.setLevelRun(ride.run);
    for (int i = 0; i < 10 && main.state() != State::Menu; ++i) ride.loop.runFrame();
    ASSERT_EQ(main.state(), State::Menu);

    main.ChangeStateTo(State::Reset);
    for (int i = 0; i < 10 && !(main.state() == State::Game && main.gameInitialized); ++i) {
        ride.loop.runFrame();
    }
    ASSERT_EQ(main.state(), State::Game);
    ASSERT_NE(ride.run->bike(), nullptr);
    EXPECT_EQ(ride.run->levelId(), "Level-1-1");
    EXPECT_NEAR(ride.world.time().timeScale(), 0.85f, 1e-6f) << "the ride's time scale";

    main.gameFirstTapHappened = true;
    for (int i = 0; i < 30; ++i) ride.loop.runFrame();
    EXPECT_GT(ride.run->LevelTime, 0.3f);
    EXPECT_GT(ride.run->FixedLevelTime(), 0.3f) << "the ghost clock runs with the physics";

    engine::GameObject& goal = ride.world.createObject("Goal");
    auto& goalBox = goal.addComponent<engine::BoxCollider2D>();
    engine::GameObject& rock = ride.world.createObject("Rock");
    auto& rockBox = rock.addComponent<engine::BoxCollider2D>();
    ride.run->OnGameOverDetected(&goalBox);
    ride.run->OnGameOverDetected(&rockBox);  // the second report of the same step
    EXPECT_EQ(main.state(), State::LevelFinished);
    ride.loop.runFrame();
    ride.loop.runFrame();
    EXPECT_EQ(main.state(), State::LevelFinished);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(data.crashes, 0);
    ASSERT_NE(data.GetRecording("Level-1-1"), nullptr);
    EXPECT_LT(data.GetLevel(1, 1, PlayerLevel::Type::Career)->pbt, 999.0f);
    EXPECT_EQ(data.sl, 2) << "the selection moves on to the next level";
}

}  // namespace
}  // namespace Trelvex
