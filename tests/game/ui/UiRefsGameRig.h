/*
 * A gtest fixture that owns a whole small engine world with the in-game screen in it, built anew
 * for each test. Tests write fields on screen_, call runFrames or runFor, and read the result
 * through the helpers, which look parts up by name on each call.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameLevelFinishedCtn.h"
#include "game/ui/UiRefsGamePauseCtn.h"
#include "game/ui/UiRefsGameRetryCtn.h"
#include "game/util/Localize.h"

namespace engine {
// The theme is only held through a shared_ptr here, for which a declaration is enough.
struct UiTheme;
}

namespace Trelvex::testing {

// The in-game screen from its layout file (assets/ui/InGame.json) under a canvas, run frame by
// frame at 60 frames per second, with the game's English texts.
class UiRefsGameRig : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override;

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            loop_.runFrame();
        }
    }
    // Seconds of frames.
    void runFor(double seconds) { runFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    engine::GameObject& part(const std::string& name) const;
    // False as well when the part itself is on but a container above it is off.
    bool shown(const std::string& name) const { return part(name).activeInHierarchy(); }
    // The part must have a Label: the component is used without a null check.
    const std::string& label(const std::string& name) const {
        return part(name).getComponent<engine::Label>()->text();
    }
    float labelAlpha(const std::string& name) const {
        return part(name).getComponent<engine::Label>()->color.a;
    }
    const engine::Color& imageColor(const std::string& name) const {
        return part(name).getComponent<engine::Image>()->color;
    }
    std::string localize(std::string_view key) const { return texts_.Localize(key); }

    // Stays ahead of the loop and the library, which work on this world and so have to be
    // destroyed before it.
    engine::World world_;
    engine::FrameLoop loop_{world_};
    engine::ComponentRegistry registry_;
    std::shared_ptr<const engine::UiTheme> theme_;
    std::unique_ptr<engine::SceneLibrary> library_;
    // Not owned: this and screen_ point into world_ and are null until SetUp has run.
    engine::Canvas* canvas_ = nullptr;
    UiRefsGame* screen_ = nullptr;
    Localization texts_;
};

}  // namespace Trelvex::testing
