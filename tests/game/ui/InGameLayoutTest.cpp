/*
 * Builds the in-game screen once for each mix of two languages, twelve ride states and six screen
 * sizes, and expects the layout check to find no problem in any of them. A state is a name and a
 * function that writes straight into the screen's fields and panels, mostly on top of the shared
 * values from riding(). The order within a round matters: language and canvas size come first,
 * then the state is filled in, the screen shown and its panels advanced, and only then is the
 * layout measured.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScreenScene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutCheck.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameEventLevelFinishedCtn.h"
#include "game/ui/UiRefsGameLevelFinishedCtn.h"
#include "game/ui/UiRefsGameRetryCtn.h"

namespace Trelvex {
namespace {

struct ScreenSize {
    int width, height;
};
// Three landscape and three portrait shapes, from the nearly square 1024x768 to the long 2340x1080
// and the narrow 390x844.
constexpr ScreenSize kSizes[] = {{1280, 720},  {1024, 768}, {768, 1024},
                                 {2340, 1080}, {720, 1280}, {390, 844}};

// The in-game screen in the states a ride goes through, with the most each state can show at
// once (every drive button, the booster, the stunt message, a prize, the name field, the rewind
// offers).
struct RideState {
    // Printed with the language and size when a check fails, so it should tell the states apart.
    const char* name;
    std::function<void(UiRefsGame&)> fill;
};

// The common starting point of a ride. A state calls it first and then overrides single fields,
// because calling it later would put these values back. The current time of 57.21 lies between two
// star times, 56 and 58.5.
void riding(UiRefsGame& s) {
    s.Star0Time = 61.0f;
    s.Star1Time = 58.5f;
    s.Star2Time = 56.0f;
    s.BestTime = 59.37f;
    s.CurrentTime = 57.21f;
    s.BoosterFuel = 0.62f;
    s.LastUnlockedLevel = 12;
    s.Level = 3;
}

const RideState kStates[] = {
    {"ride, speed on the right",
     [](UiRefsGame& s) {
         riding(s);
         s.ControlScheme = ControlScheme::ButtonsInverted;
         s.Stunt = Bike::Stunt::DoubleFrontflip;
     }},
    {"ride, speed on the left",
     [](UiRefsGame& s) {
         riding(s);
         s.ControlScheme = ControlScheme::Buttons2;
         s.Stunt = Bike::Stunt::DoubleBackflip;
     }},
    {"ride, drag to lean",
     [](UiRefsGame& s) {
         riding(s);
         s.ControlScheme = ControlScheme::DragToRotate;
     }},
    {"first ride, long times",
     [](UiRefsGame& s) {
         riding(s);
         s.LastUnlockedLevel = 1;
         s.Star0Time = 599.0f;
         s.Star1Time = 588.0f;
         s.Star2Time = 577.0f;
         // 999 is the longest best time in the table; together with the other three-digit times it
         // tests the width of the time labels.
         s.BestTime = 999.0f;
         s.CurrentTime = 588.88f;
     }},
    {"with a controller",
     [](UiRefsGame& s) {
         riding(s);
         s.LastInputDevice = InputDevice::Controller;
     }},
    {"start",
     [](UiRefsGame& s) {
         riding(s);
         s.StartOverlay = true;
     }},
    {"paused",
     [](UiRefsGame& s) {
         riding(s);
         s.Paused = true;
         s.ShowRetryAds = true;
         s.Level = 67;
     }},
    {"crashed",
     [](UiRefsGame& s) {
         riding(s);
         s.Retry = true;
         UiRefsGameRetryCtn& panel = *s.retryPanel();
         panel.ShowRewindOffers = true;
         // Seven digits of coins and three of stars make these counters wide.
         panel.CoinsTotal = 1234567;
         panel.StarsTotal = 201;
     }},
    {"finished with a new best",
     [](UiRefsGame& s) {
         riding(s);
         s.LevelFinished = true;
         s.ShowControls = false;
         s.NewBestTime = true;
         s.OldBestTime = 599.99f;
         // Equal to the current time set by riding(), as it must be when this ride has just set
         // the record.
         s.BestTime = 57.21f;
         UiRefsGameLevelFinishedCtn& panel = *s.levelFinishedPanel();
         panel.CoinRewardForWin = 50;
         panel.CoinsTotal = 1234567;
         panel.StarsTotal = 201;
         // Ten of the widest capital letter, so the name needs about as much room as ten letters
         // can take.
         panel.LastPlayerHighscoreName = "WWWWWWWWWW";
         panel.AllowPlayernameInput = true;
     }},
    {"finished slower",
     [](UiRefsGame& s) {
         riding(s);
         s.LevelFinished = true;
         s.ShowControls = false;
         s.Level = 45;
     }},
    {"event finished, ranked",
     [](UiRefsGame& s) {
         riding(s);
         s.ShowControls = false;
         s.ShowEventLevelFinished(true, {}, 1234, 57.21f);
     }},
    {"event upload failed",
     [](UiRefsGame& s) {
         riding(s);
         s.ShowControls = false;
         // The failed upload carries a long message, with -1 and an empty optional where the
         // ranked state passes 1234 and 57.21.
         s.ShowEventLevelFinished(true, "ERROR: The time does not match the steps of the ride.", -1,
                                  std::nullopt);
         s.eventLevelFinishedPanel()->ShowError("REQUEST_FAILED",
                                                "The request finished but the response is faulty.");
     }},
};

std::string describe(const std::vector<engine::LayoutProblem>& problems) {
    std::string out;
    // Each problem goes on an indented line of its own; an empty list gives an empty string.
    for (const auto& p : problems) out += "\n  " + p.describe();
    return out;
}

TEST(InGameLayout, EveryRideStateFitsWithoutOverlapOrCutOffAtEveryScreenShape) {
    std::string error;
    // The renderer is only there to measure text, so its 64x64 size has no bearing on the sizes
    // under test. The options are built from its raw pointer, so it has to stay alive until the
    // last check.
    auto measurer = engine::SdlRenderer::createHeadless(64, 64, {}, &error);
    ASSERT_TRUE(measurer) << error;
    const engine::LayoutCheckOptions options = testing::screenCheckOptions(measurer.get());
    for (const char* language : {"en", "de"}) {
        for (const RideState& state : kStates) {
            for (const ScreenSize size : kSizes) {
                // A fresh scene for every combination keeps fields set by one state from leaking
                // into the next.
                testing::ScreenScene s;
                s.useLanguage(language);
                s.hideAll();
                auto& screen = s.screen<UiRefsGame>();
                s.scene.canvas->setScreenSize(size.width, size.height);
                state.fill(screen);
                screen.setIsShown(true);
                // The panels' late parts (the checkpoint retry, the offers) have come in, and the
                // stars of the results.
                for (UiRefsGamePanel* panel : s.world.findObjectsOfType<UiRefsGamePanel>(true)) {
                    // Three seconds in one step, instead of running frames until the delayed parts
                    // appear.
                    panel->UpdatePanel(3.0f);
                }
                const auto problems =
                    engine::checkLayout(*s.scene.canvas, size.width, size.height, options);
                // An expectation, not an assertion, so one bad combination does not hide the
                // others.
                EXPECT_TRUE(problems.empty())
                    << state.name << " (" << language << ") at " << size.width << "x" << size.height
                    << describe(problems);
            }
        }
    }
}

}  // namespace
}  // namespace Trelvex
