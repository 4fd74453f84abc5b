// From the results back to the menu: Continue opens the next level's details on the level
// list, and what the finish opened is introduced there; the quit button asks first.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/core/DialogQueue.h"
#include "game/core/UiRefsDialog.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameLevelFinishedCtn.h"
#include "game/ui/UiRefsMainMenu.h"
#include "game/ui/UiRefsSingleplayer.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex::testing {
namespace {

// Rides the selected level to its goal (reached at once) and continues from the results.
void finishAndContinue(GameRig& rig, const std::string& levelId) {
    rig.startRide(levelId);
    rig.main().setGameFirstTapHappened(true);
    rig.frames(30);
    engine::GameObject& goal = rig.world().createObject("Goal");
    rig.main().OnGameOverDetected(&goal.addComponent<engine::BoxCollider2D>());
    rig.frames(2);
    ASSERT_EQ(rig.main().state(), State::LevelFinished);
    rig.click("InGameLevelFinishedResumeBtn");
    rig.game->runUntil([&] { return rig.main().state() == State::Menu; }, 30);
    rig.frames(2);
}

TEST(AfterTheGoal, ContinueOpensTheNextLevelsDetailsAlsoWhenTheFinishOpensTheBikeStore) {
    struct Case {
        int level;
        const char* intro;  // none: nothing new opens
    };
    for (const Case c : {Case{1, nullptr}, Case{3, "bikeShopIntro"}, Case{5, "crazyLevelsIntro"}}) {
        SCOPED_TRACE(c.level);
        GameRig rig;
        rig.startUp();
        rig.finishCareerLevels(c.level - 1);
        // What the levels before opened has been introduced already.
        rig.data().bikeShopAvailable = rig.data().bikeShopIntroShown = c.level > 3;
        finishAndContinue(rig, "Level-1-" + std::to_string(c.level));
        const PlayerData& data = rig.data();
        auto* career = rig.world().findObjectOfType<UiRefsSingleplayer>(true);
        ASSERT_NE(career, nullptr);
        EXPECT_TRUE(career->isShown());
        EXPECT_TRUE(career->isLevelDetailsShown());
        EXPECT_EQ(data.sl, c.level + 1);
        EXPECT_FALSE(rig.main().mainMenuScreen()->isShown());
        const DialogData* shown = rig.main().dialogs().front();
        if (c.intro == nullptr) {
            EXPECT_EQ(shown, nullptr);
        } else {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->Id, c.intro);
            // Answered, it leaves the player at the details; the main menu marks the new entry.
            rig.click(std::string(UiRefsDialog::OK_BUTTON).c_str());
            rig.frames(2);
            EXPECT_EQ(rig.main().dialogs().front(), nullptr);
            EXPECT_TRUE(career->isShown() && career->isLevelDetailsShown());
            auto* menu = rig.world().findObjectOfType<UiRefsMainMenu>(true);
            EXPECT_TRUE(c.level == 3 ? menu->ShowBikeShopIntro : menu->ShowCrazyLevelsIntro);
        }
        // The details' start button rides the next level.
        rig.click("SinglePlayerStartLevelBtn");
        rig.rideToTheStart();
        EXPECT_EQ(rig.run().levelId(), "Level-1-" + std::to_string(c.level + 1));
        // From its first frame, without the last results fading out over it.
        const UiRefs* results = rig.main().inGameScreen()->levelFinishedPanel();
        ASSERT_NE(results, nullptr);
        EXPECT_FALSE(results->isShown());
        EXPECT_FALSE(results->isActiveAndEnabled());
    }
}

TEST(AfterTheGoal, TheQuitButtonAsksFirstAndOnlyAYesQuits) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        int quits = 0;
        GameRig rig({}, gameAssets(), [&quits](MainSetup& s) { s.quit = [&quits] { ++quits; }; });
        rig.startUp();
        rig.click("QuitGameBtn");
        rig.click("QuitGameBtn");  // a second press before the answer asks nothing more
        rig.frames(2);
        EXPECT_EQ(quits, 0) << "not at once";
        ASSERT_EQ(rig.main().dialogs().size(), 1u);
        EXPECT_EQ(rig.main().dialogs().front()->Id, "QuitDialog");
        rig.click(std::string(yes ? UiRefsDialog::YES_BUTTON : UiRefsDialog::NO_BUTTON).c_str());
        rig.frames(2);
        EXPECT_EQ(quits, yes ? 1 : 0);
        EXPECT_EQ(rig.main().dialogs().front(), nullptr);
    }
}

}  // namespace
}  // namespace Trelvex::testing
