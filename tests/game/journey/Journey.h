#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameWorld.h"
#include "game/core/ScriptedPresses.h"
#include "tests/game/data/DataTestSupport.h"

namespace Trelvex::testing {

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

}  // namespace Trelvex::testing
