/*
 * Plays the whole game frame by frame on a save folder, with JSON input events in place of a
 * player. The press and key functions build the event strings, play parses them and hands them to
 * the input system, and runFor runs the frames in which they take effect. Event times count from
 * the start of the game, so a string built with at belongs after the runFor that precedes it. A
 * press that can't be carried out ends up in failure, which a test checks after runFor.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameWorld.h"
#include "game/core/ScriptedPresses.h"
#include "tests/game/data/DataTestSupport.h"

namespace Trelvex::testing {

// The real game on a save folder, driven by input scripts as a player would.
struct ScriptedGame {
    // Declared before game because the game gets raw pointers to input, files and preferences:
    // members are destroyed in reverse order, so these three outlive it. The object must also stay
    // where it was built.
    engine::InputSystem input;
    engine::FileStorage files;
    engine::Preferences preferences{files};
    std::unique_ptr<GameWorld> game;
    std::unique_ptr<ScriptedPresses> presses;
    // Reasons collected so far, each ending in "; ". Nothing here clears it, so after the first
    // one further runFor calls run no frames.
    std::string failure;
    double now = 0.0;
    // Called before every frame runFor runs.
    std::function<void()> beforeEachFrame;

    // With a renderer every frame is drawn (and screenshot events write pictures).
    explicit ScriptedGame(const std::filesystem::path& folder,
                          const std::function<void(MainSetup&)>& adjust = {},
                          std::function<void(Main&)> onMainCreated = {},
                          engine::IRenderer* renderer = nullptr)
        : files(folder) {
        GameWorldSetup setup;
        setup.contentFolder = std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets";
        // The same step that runFor adds to now; the two must change together or event times drift
        // from the game's.
        setup.frameLength = 1.0 / 60.0;
        setup.input = &input;
        setup.boot = true;
        setup.renderer = renderer;
        setup.onMainCreated = std::move(onMainCreated);
        setup.main.input = &input.state();
        setup.main.storage = &files;
        setup.main.preferences = &preferences;
        std::string error;
        if (auto texts = Localization::loadFile(setup.contentFolder / "loc" / "en.json", &error)) {
            setup.main.texts = std::move(*texts);
        }
        // Runs after the defaults, so a test can replace any of them, and before the setup is
        // moved into the game.
        if (adjust) {
            adjust(setup.main);
        }
        game = std::make_unique<GameWorld>(std::move(setup));
        presses = std::make_unique<ScriptedPresses>(game->world, input.state(), game->render.get(),
                                                    [this](const std::string& why) {
                                                        failure += why + "; ";
                                                        game->loop.requestQuit();
                                                    });
    }
    // The events' times count from now.
    void play(const std::string& events) {
        std::string json = "{\"events\": [" + events + "]}";
        std::string error;
        auto parsed = engine::InputScript::parse(json, error);
        ASSERT_TRUE(parsed) << error;
        parsed->setActionHandler(presses->handler());
        input.setScript(std::move(*parsed));
    }
    std::string at(double t) const {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.3f", now + t);
        return buffer;
    }
    void runFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 3.5 seconds are 210 frames, and a product just
        // below a whole number doesn't lose one.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames && failure.empty(); ++i) {
            if (beforeEachFrame) {
                beforeEachFrame();
            }
            game->runFrame();
            now += 1.0 / 60.0;
        }
    }
    Main& main() const { return game->main(); }
    engine::RectTransform* rectOf(const char* name) const {
        engine::GameObject* o = game->world.findByName(name, true);
        return o != nullptr ? o->getComponent<engine::RectTransform>() : nullptr;
    }
};

// The time goes in unquoted as a JSON number. No comma is added, so the caller joins events with
// ",".
inline std::string press(const std::string& t, const char* name) {
    return "{\"t\": " + t + ", \"type\": \"press\", \"name\": \"" + name + "\"}";
}

// The press of one of several buttons of the name (the level buttons), counted from 0.
inline std::string press(const std::string& t, const char* name, int index) {
    return "{\"t\": " + t + ", \"type\": \"press\", \"name\": \"" + name +
           "\", \"index\": " + std::to_string(index) + "}";
}

// One event is one edge: a full keystroke takes two, down and then up.
inline std::string key(const std::string& t, const char* name, bool down) {
    return "{\"t\": " + t + ", \"type\": \"key\", \"key\": \"" + name +
           "\", \"down\": " + (down ? "true" : "false") + "}";
}

}  // namespace Trelvex::testing
