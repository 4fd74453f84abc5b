/*
 * Puts the controls and settings screens through five states, six screen sizes and two languages,
 * 60 combinations in all, and fails where the layout check reports a problem. A second test draws
 * the same combinations into PNG files on request. Both take a state from kStates and let prepare
 * load the texts, set the size, show the screen and run a frame; only then is the result checked
 * or drawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutCheck.h"
#include "game/input/SettingsProvider.h"
#include "game/ui/UiRefsControls.h"
#include "game/ui/UiRefsSettings.h"
#include "tests/game/ui/ScreenScene.h"

namespace Trelvex {
namespace {

struct ScreenSize {
    int width, height;
};
// Three landscape and three portrait sizes, with width to height from about 2.17 (2340x1080) down
// to about 0.46 (390x844).
constexpr ScreenSize kSizes[] = {{1280, 720},  {1024, 768}, {768, 1024},
                                 {2340, 1080}, {720, 1280}, {390, 844}};
// Each entry names a text file, "de" being loc/de.json, and prepare fails without it.
const char* const kLanguages[] = {"en", "de"};

// The states the controls and settings screens show, each with the most it can hold.
struct ScreenState {
    // Appears in failure messages and in picture file names, so it must be unique and fit for a
    // file name.
    const char* name;
    std::function<void(testing::ScreenScene&, SettingsProvider&)> show;
};

// The screen keeps a pointer to the settings, so the provider must live as long as frames are run.
// An empty capturing means that no binding is waiting for a key.
void showControls(testing::ScreenScene& s, SettingsProvider& settings, InputDevice device,
                  ControlScheme scheme, const std::string& capturing) {
    auto& controls = s.screen<UiRefsControls>();
    controls.LastInputDevice = device;
    controls.Scheme = scheme;
    controls.settings = &settings;
    controls.CapturingBinding = capturing;
    controls.setIsShown(true);
}

const ScreenState kStates[] = {
    {"controls-touch",
     [](testing::ScreenScene& s, SettingsProvider& p) {
         showControls(s, p, InputDevice::Touch, ControlScheme::ButtonsInverted, "");
     }},
    {"controls-touch-left",
     [](testing::ScreenScene& s, SettingsProvider& p) {
         showControls(s, p, InputDevice::Touch, ControlScheme::Buttons1, "");
     }},
    {"controls-keyboard",
     [](testing::ScreenScene& s, SettingsProvider& p) {
         // Changes only this combination's own provider, so the other states keep the default key.
         p.GetKeyCombinationSetting("keyboard.rightAlt")->setValue("Left Shift");
         showControls(s, p, InputDevice::Keyboard, ControlScheme::DragToRotate, "keyboard.speed");
     }},
    {"settings",
     [](testing::ScreenScene& s, SettingsProvider&) {
         auto& settings = s.screen<UiRefsSettings>();
         settings.ShowDisplay = true;
         settings.Fullscreen = true;
         settings.MusicVolume = 1.0f;
         settings.EffectsVolume = 0.3f;
         settings.setIsShown(true);
     }},
    {"controls-controller",
     [](testing::ScreenScene& s, SettingsProvider& p) {
         showControls(s, p, InputDevice::Controller, ControlScheme::TiltToRotate, "");
     }},
};

// Starts each problem on a new line, so the result can follow the failure message directly; no
// problems give an empty string.
std::string describe(const std::vector<engine::LayoutProblem>& problems) {
    std::string out;
    for (const auto& p : problems) out += "\n  " + p.describe();
    return out;
}

// Shows a state at a size in a language, with a frame run so that the screen has fitted its
// parts to the screen and written its texts.
void prepare(testing::ScreenScene& s, SettingsProvider& settings, const ScreenState& state,
             ScreenSize size, const char* language) {
    std::string error;
    auto texts = Localization::loadFile(
        testing::assetsFolder() / "loc" / (std::string(language) + ".json"), &error);
    // A failed ASSERT leaves only this function: the test is marked as failed, but its caller
    // carries on.
    ASSERT_TRUE(texts) << error;
    s.texts = std::move(*texts);
    // Clears the scene first, so that the state's own screen is the one looked at. Texts and size
    // are also set before the frame below, which uses both.
    s.hideAll();
    s.scene.canvas->setScreenSize(size.width, size.height);
    state.show(s, settings);
    s.runFrames(1);
}

TEST(SettingsScreensLayout, EveryStateFitsWithoutOverlapOrCutOffInBothLanguages) {
    std::string error;
    // One small renderer serves every combination: the size to check is passed to checkLayout
    // separately, so 64x64 doesn't limit it. The options get a raw pointer to it, so it must
    // outlive them.
    auto measurer = engine::SdlRenderer::createHeadless(64, 64, {}, &error);
    ASSERT_TRUE(measurer) << error;
    const engine::LayoutCheckOptions options = testing::screenCheckOptions(measurer.get());
    for (const char* language : kLanguages) {
        for (const ScreenState& state : kStates) {
            for (const ScreenSize size : kSizes) {
                // A new scene and provider each time, so no shown screen or changed binding
                // carries over to the next combination.
                testing::ScreenScene s;
                SettingsProvider settings;
                prepare(s, settings, state, size, language);
                const auto problems =
                    engine::checkLayout(*s.scene.canvas, size.width, size.height, options);
                // EXPECT rather than ASSERT, so one run lists every combination that fails.
                EXPECT_TRUE(problems.empty())
                    << state.name << " (" << language << ") at " << size.width << "x" << size.height
                    << describe(problems);
            }
        }
    }
}

// Not a check: with TRELVEX_UI_SHOTS=<folder> it writes every state at every size in both
// languages as a PNG there.
TEST(SettingsScreensLayout, ScreenshotsWhenAskedFor) {
    const char* folder = std::getenv("TRELVEX_UI_SHOTS");
    if (folder == nullptr || *folder == '\0') {
        GTEST_SKIP() << "set TRELVEX_UI_SHOTS to a folder to get the pictures";
    }
    std::filesystem::create_directories(folder);
    for (const char* language : kLanguages) {
        for (const ScreenSize size : kSizes) {
            for (const ScreenState& state : kStates) {
                testing::ScreenScene s;
                SettingsProvider settings;
                // Unlike the measurer above, this one has the full screen size, as its output
                // becomes the picture.
                auto renderer = engine::SdlRenderer::createHeadless(size.width, size.height);
                ASSERT_TRUE(renderer);
                engine::RenderSystem render(s.world, *renderer);
                prepare(s, settings, state, size, language);
                if (auto* background = s.world.findByName("MenuBackground", true)) {
                    background->setActive(true);
                }
                // For example settings-de-390x844.png in the given folder.
                const std::string file = std::string(folder) + "/" + state.name + "-" + language +
                                         "-" + std::to_string(size.width) + "x" +
                                         std::to_string(size.height) + ".png";
                // Requested before the frame is drawn and presented; the result is read after
                // that. It must be there and be empty, as a text in it counts as a failure.
                render.requestScreenshot(file);
                render.renderWorld();
                render.renderUi();
                render.present();
                ASSERT_TRUE(render.screenshotResult() && render.screenshotResult()->empty())
                    << file;
            }
        }
    }
}

}  // namespace
}  // namespace Trelvex
