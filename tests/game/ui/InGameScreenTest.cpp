/*
 * Leads one in-game screen through a ride, from the start overlay through riding and a crash to
 * the finish, and checks label texts and which objects are active. The test writes the screen's
 * public fields, calls Update() and then reads the objects by their path. All steps share one
 * screen, so each starts from the fields the last one left and has to switch off what no longer
 * applies.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/ui/InGameScreen.h"

namespace Trelvex {
namespace {

struct ScreenRig {
    engine::World world;
    // Taken from world, which must therefore stay declared above it.
    engine::GameObject& canvas = world.createObject("Canvas");
    InGameScreen* screen = nullptr;
    ScreenRig() {
        canvas.addComponent<engine::Canvas>();
        screen = &canvas.addComponent<InGameScreen>();
        screen->Build(canvas);
        screen->Star0Time = 11.0f;
        screen->Star1Time = 10.5f;
        screen->Star2Time = 10.0f;
    }
    const std::string& label(const char* path) {
        return world.find(std::string("/Canvas/InGame/") + path)
            ->getComponent<engine::Label>()
            ->text();
    }
    // Passing true lets find() reach inactive objects too; the checks that expect false depend on
    // it.
    bool shown(const char* path) {
        return world.find(std::string("/Canvas/InGame/") + path, true)->activeSelf();
    }
};

TEST(InGameScreen, ShowsTheTargetThenThePanelsTheRideAsksFor) {
    ScreenRig rig;
    // 999 stands for no best time, so the goal falls back to Star0Time.
    rig.screen->BestTime = 999.0f;
    rig.screen->StartOverlay = true;
    rig.screen->Update();
    EXPECT_EQ(rig.label("BestTimeLbl"), "Goal: 11.00") << "no best yet: the one-star time";
    EXPECT_TRUE(rig.shown("StartOverlay"));
    EXPECT_FALSE(rig.shown("Controls")) << "the drive buttons wait for the start";

    rig.screen->StartOverlay = false;
    rig.screen->CurrentTime = 4.25f;
    rig.screen->Update();
    EXPECT_EQ(rig.label("TimeLbl"), "4.25");
    EXPECT_TRUE(rig.shown("Controls"));
    EXPECT_FALSE(rig.shown("StartOverlay"));

    rig.screen->Retry = true;
    rig.screen->Update();
    EXPECT_TRUE(rig.shown("RetryPanel"));
    EXPECT_FALSE(rig.shown("RetryPanel/InGameRetryFromCheckpointBtn")) << "no checkpoint yet";

    rig.screen->Retry = false;
    rig.screen->LevelFinished = true;
    // 10.25 beats the two-star time of 10.5 but not the three-star time of 10.0, hence two stars
    // below.
    rig.screen->CurrentTime = 10.25f;
    rig.screen->BestTime = 10.25f;
    rig.screen->OldBestTime = 999.0f;
    rig.screen->NewBestTime = true;
    rig.screen->Update();
    EXPECT_TRUE(rig.shown("LevelFinishedPanel"));
    EXPECT_EQ(rig.screen->finishedStars(), 2);
    EXPECT_EQ(rig.label("LevelFinishedPanel/TimeLbl"), "Your time: 10.25");
    EXPECT_EQ(rig.label("LevelFinishedPanel/Title"), "NEW BEST TIME!");
    EXPECT_EQ(rig.label("LevelFinishedPanel/DifferenceLbl"), "") << "no old best to compare";
    EXPECT_NE(rig.world.find("/Canvas/InGame/LevelFinishedPanel/InGameLevelFinishedRestartBtn"),
              nullptr);
}

}  // namespace
}  // namespace Trelvex
