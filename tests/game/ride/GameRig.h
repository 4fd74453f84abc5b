#pragma once
// The whole game as the program builds it (GameWorld: the controller, its screens, the
// camera, physics and the level scenes), headless, in fixed 1/60 s frames, with the save files
// in a fresh folder of its own. Tests of rides go through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameWorld.h"
#include "game/core/LevelRun.h"
#include "game/data/PlayerData.h"
#include "game/input/ControlInput.h"
#include "tests/game/data/DataTestSupport.h"

namespace Trelvex::testing {

inline std::filesystem::path gameAssets() {
    return std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets";
}

// A player further on: the first `levels` career levels of the first region finished at their
// one-star time, the one after them open.
inline void finishCareerLevels(PlayerData& data, int levels) {
    for (int nr = 1; nr <= levels + 1 && nr <= 30; ++nr) {
        PlayerLevel* level = data.GetLevel(1, nr, PlayerLevel::Type::Career);
        ASSERT_NE(level, nullptr);
        level->l = false;
        if (nr <= levels) {
            level->pbt = level->star0Time;
        }
    }
}

struct GameRig {
    // A folder of the rig's own, made only when the test gives none (it is named after the
    // test, as the test's own would be).
    std::unique_ptr<TempFolder> ownFolder;
    engine::FileStorage files;
    engine::Preferences preferences{files};
    engine::FixedClock clock{0, {2026, 12, 23}};
    std::unique_ptr<GameWorld> game;
    std::vector<State> entered;

    // The save files in `dataFolder` (a fresh folder of the rig's own when empty), the content
    // from `content`; drawn by `renderer` when one is given (pictures of the real game).
    explicit GameRig(const std::filesystem::path& dataFolder = {},
                     const std::filesystem::path& content = gameAssets(),
                     const std::function<void(MainSetup&)>& adjust = {},
                     engine::IRenderer* renderer = nullptr)
        : ownFolder(dataFolder.empty() ? std::make_unique<TempFolder>() : nullptr),
          files(dataFolder.empty() ? ownFolder->path : dataFolder) {
        GameWorldSetup setup;
        setup.contentFolder = content;
        setup.frameLength = 1.0 / 60.0;
        setup.main.storage = &files;
        setup.main.preferences = &preferences;
        setup.main.clock = &clock;
        setup.renderer = renderer;
        std::string error;
        if (auto texts = Localization::loadFile(gameAssets() / "loc" / "en.json", &error)) {
            setup.main.texts = std::move(*texts);
        }
        if (adjust) {
            adjust(setup.main);
        }
        game = std::make_unique<GameWorld>(std::move(setup));
        main().setStateStepListenerForTesting([this](State state, bool enter, bool) {
            if (enter)
                entered.push_back(state);
        });
        // Tests hold the controls themselves.
        main().controlInput().keysDriveTheBike = false;
    }

    Main& main() const { return game->main(); }
    LevelRun& run() const { return game->main().ride(); }
    PlayerData& data() const { return *game->main().playerData(); }
    engine::World& world() const { return game->world; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) game->runFrame();
    }
    // Until the menu has been entered, not only asked for.
    void startUp() {
        game->runUntil([&] { return main().state() == State::Menu && !main().stateChanged(); }, 30);
        ASSERT_EQ(main().state(), State::Menu);
    }
    // Until the ride is set up and waits for its first tap.
    void rideToTheStart() {
        game->runUntil(
            [&] {
                return main().state() == State::Game && main().gameInitialized() &&
                       !main().stateChanged();
            },
            30);
        ASSERT_EQ(main().state(), State::Game);
        ASSERT_TRUE(main().gameInitialized());
        savesAtRideStart = main().playerDataSavesForTesting();
    }
    // Saves of the player data since the ride was set up.
    int savesSinceRideStart() const {
        return main().playerDataSavesForTesting() - savesAtRideStart;
    }
    int savesAtRideStart = 0;
    // Start-up, then the level from the menu's start button.
    void startRide(const std::string& levelId = "Level-1-1") {
        if (main().state() != State::Menu) {
            startUp();
        }
        ASSERT_TRUE(main().selectLevel(levelId));
        main().ChangeStateTo(State::Reset);
        rideToTheStart();
    }
    void finishCareerLevels(int levels) { Trelvex::testing::finishCareerLevels(data(), levels); }
    void click(const char* button) {
        main().OnButtonDown(button);
        main().OnButtonUp(button);
    }
    void rideUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !done() && main().state() == State::Game; ++i) {
            frames(1);
        }
    }
    // Taps start once the ride is set up and holds the throttle.
    void rideToTheEnd(int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (main().state() == State::Game && main().gameInitialized()) {
                main().setGameFirstTapHappened(true);
                main().bikeControls().bikeSpeedUp = true;
            }
            game->runFrame();
            if (main().state() == State::LevelFinished || main().state() == State::GameOver) {
                return;
            }
        }
    }
};

}  // namespace Trelvex::testing
