#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/platform/Random.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutCheck.h"
#include "game/core/MainScene.h"
#include "game/core/UiRefs.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerData.h"
#include "game/util/DelayedExecutions.h"
#include "game/util/Localize.h"

namespace Trelvex::testing {

// What every screen is checked for at every screen shape: text measured as it is drawn,
// controls and the first item of each list inside a safe area of 3 % of the shorter side, and
// the captioned buttons of a panel alike.
inline engine::LayoutCheckOptions screenCheckOptions(engine::ITextMeasurer* measurer) {
    engine::LayoutCheckOptions options;
    options.measurer = measurer;
    options.safeMarginFraction = 0.03f;
    options.checkSiblingButtons = true;
    return options;
}

inline std::filesystem::path assetsFolder() {
    return std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets";
}

// The real main scene with every screen layout of assets/ui, the English texts and a player
// part-way through the career, for tests that look at the screens.
struct ScreenScene {
    engine::World world;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::SceneLibrary> library;
    MainSceneObjects scene;
    Localization texts;
    PlayerData player;
    engine::FrameLoop loop{world};
    engine::Random random{7};
    DelayedExecutions delayed{world.scheduler(), random};
    // Screens slide and fade as in the game; off, they show and hide at once (pictures, layout
    // checks).
    bool animate = false;

    ScreenScene() {
        std::string error;
        EXPECT_TRUE(registerMainSceneComponents(registry, assetsFolder(), &error)) << error;
        library = std::make_unique<engine::SceneLibrary>(world, registry, assetsFolder());
        if (auto loaded = Localization::loadFile(assetsFolder() / "loc" / "en.json", &error)) {
            texts = std::move(*loaded);
        }
        EXPECT_TRUE(error.empty()) << error;
        MainSetup setup;
        setup.sceneLibrary = library.get();
        setup.texts = texts;
        scene = buildMainScene(world, std::move(setup));
        // The screens on their own: here the test, not the controller, sets their fields. What
        // the controller gave them when it was made goes (its delayed work would keep a hidden
        // screen fading on screen), and what it showed (the terms) is hidden.
        scene.main->setEnabled(false);
        for (UiRefs* s : world.findObjectsOfType<UiRefs>(true)) {
            s->delayedExecutions = nullptr;
            s->onPushToBackButtonStack = nullptr;
            s->onPopFromBackButtonStack = nullptr;
        }
        hideAll();
        Catalogue::mergeLevels(player);
        loop.setPollSdlEvents(false);
        world.time().setFixedFrameLength(1.0 / 60.0);
    }

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            loop.runFrame();
        }
    }
    // Seconds of frames at 60 a second.
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // The texts of another table of assets/loc ("de"); the screens read them from here.
    void useLanguage(std::string_view language) {
        std::string error;
        auto loaded = Localization::loadFile(
            assetsFolder() / "loc" / (std::string(language) + ".json"), &error);
        EXPECT_TRUE(loaded) << error;
        if (loaded) {
            texts = std::move(*loaded);
        }
    }

    std::function<std::string(std::string_view)> localize() const {
        return [this](std::string_view key) { return texts.Localize(key); };
    }

    // The screen of that type, with the English texts.
    template <class T>
    T& screen() {
        T* s = world.findObjectOfType<T>(true);
        EXPECT_NE(s, nullptr);
        s->localize = localize();
        s->delayedExecutions = animate ? &delayed : nullptr;
        return *s;
    }

    // Every screen hidden (as the controller keeps them until it shows one).
    void hideAll() {
        for (UiRefs* s : world.findObjectsOfType<UiRefs>(true)) {
            if (s->isShown()) {
                s->setIsShown(false);
            }
        }
    }

    // Opens career levels up to (region, level), with best times that earn 3, 2, 1 and 0 stars
    // in turn, and collects a few stars.
    void progress(int region, int level) {
        for (int r = 1; r <= region; ++r) {
            PlayerRegion* pr = player.GetRegion(r);
            pr->locked(false);
            const int last = r < region ? 30 : level;
            for (int l = 1; l <= last; ++l) {
                PlayerLevel* pl = player.GetLevel(r, l, PlayerLevel::Type::Career);
                if (pl == nullptr) {
                    continue;
                }
                pl->locked(false);
                if (l < last) {
                    const float times[4] = {pl->star2Time, pl->star1Time, pl->star0Time,
                                            pl->star0Time + 5};
                    pl->playerBestTime(times[(l - 1) % 4]);
                }
            }
        }
        player.selectedRegionNr(region);
        player.selectedLevelNr(level);
    }
};

}  // namespace Trelvex::testing
