// Pictures of the real game for looking at: a commercial break's countdown over the menu, the
// house advert's card, and a replay of ten best rides (before and after the first tap). Set
// TRELVEX_UI_SHOTS to a folder to have them written there (<name>-<width>x<height>.png);
// without it the test is skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/ghosts/WatchReplay.h"
#include "game/server/ServerHighscoreCache.h"
#include "tests/game/ghosts/SlowerRide.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex::testing {
namespace {

TEST(WatchScreenshots, BreakCardAndReplayAtTwoShapes) {
    const char* folder = std::getenv("TRELVEX_UI_SHOTS");
    if (folder == nullptr || *folder == '\0') {
        GTEST_SKIP() << "set TRELVEX_UI_SHOTS to a folder to write the pictures";
    }
    std::filesystem::create_directories(folder);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        std::string error;
        auto renderer = engine::SdlRenderer::createHeadless(width, height, {}, &error);
        ASSERT_TRUE(renderer) << error;
        GameRig rig(
            {}, gameAssets(), [](MainSetup& s) { s.commercialBreaks = true; }, renderer.get());
        const auto shot = [&](const std::string& name) {
            const std::string file = std::string(folder) + "/" + name + "-" +
                                     std::to_string(width) + "x" + std::to_string(height) + ".png";
            rig.game->render->requestScreenshot(file);
            rig.frames(1);
            ASSERT_TRUE(rig.game->render->screenshotResult());
            EXPECT_EQ(*rig.game->render->screenshotResult(), "") << file;
        };
        rig.preferences.setInt("terms-accepted", 1);
        rig.startUp();
        rig.data().coins = 420;
        rig.frames(60);
        rig.main()._lastInterstitialDialogTime = -300.0;
        ASSERT_TRUE(rig.main().tryShowVideoAdOnMenuEnter());
        rig.frames(25);
        shot("commercial-break");
        rig.click("InterstitialShowBtn");
        rig.frames(40);
        shot("house-ad");
        rig.frames(60 * 6);

        // Ten rides of the first level, from one real ride driven slower and slower.
        rig.main()._lastInterstitialDialogTime = rig.world().time().realtimeSinceStartup();
        rig.startRide();
        rig.rideToTheEnd(1500);
        ASSERT_EQ(rig.main().state(), State::LevelFinished);
        const Recording own = *rig.data().GetRecording("Level-1-1");
        rig.click("InGameLevelFinishedResumeBtn");
        rig.game->runUntil([&] { return rig.main().state() == State::Menu; }, 30);
        auto& cache = rig.main().highscoreCache();
        const char* names[] = {"Mira", "Kai", "Jonte", "Ilka",  "Sven",
                               "Noor", "Pia", "Ravi",  "Tomke", "Ada"};
        for (int i = 0; i < 10; ++i) {
            const float slower = 1.0f + 0.07f * static_cast<float>(i);
            cache.SelectedRecordings.push_back(slowerCopy(own, slower, names[i], 1 + i % 8));
        }
        ASSERT_TRUE(rig.main().selectLevel("Level-1-1"));
        // The replay's own pictures, without a break before them.
        rig.main()._lastInterstitialDialogTime = rig.world().time().realtimeSinceStartup();
        rig.main()._selectedHighscoreType = HighscoreType::TimeGlobal;
        rig.main().ChangeStateTo(State::Reset);
        rig.game->runUntil([&] { return rig.main().state() == State::Watch; }, 30);
        rig.frames(40);
        shot("watch-start");
        rig.main().watchFirstTapHappened = true;
        rig.frames(330);
        shot("watch");
    }
}

}  // namespace
}  // namespace Trelvex::testing
