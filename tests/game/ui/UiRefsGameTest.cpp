/*
 * Checks the ride screen: best time and clock, header, star limits, drive buttons, overlays, stunt
 * captions and the layout on different screen shapes. Most tests show the screen, set public
 * fields, step a frame so the screen takes them up, and read the result back from the named
 * objects. Fields stay set within a test, so each check starts from the state the previous one
 * left. The best-time label and the places of the drive buttons settle when the screen is shown,
 * which is why those tests hide it and show it again between cases.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Config.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsGameDriveButtons.h"
#include "game/ui/UiRefsGameTouchLayout.h"
#include "tests/game/ui/UiRefsGameRig.h"

namespace Trelvex::testing {
namespace {

using HudTest = UiRefsGameRig;

TEST_F(HudTest, TheBestTimeLabelShowsTheTargetOncePerRide) {
    struct Case {
        const char* what;
        std::optional<float> best;
        std::optional<float> eventBest;
        const char* shows;
    };
    // 999 means no best time, compared with a small tolerance, and 9999 means no event best. An
    // event time wins over the normal best whenever it is set. 10.256 reads 10.26 because 10.25
    // would be better than the ride was, and 64.5 passes a minute and reads 1:04.50.
    const Case cases[] = {
        {"never finished: the one-star time", 999.0f, std::nullopt, "Goal: 11.00"},
        {"within a millionth of 999", 999.0005f, std::nullopt, "Goal: 11.00"},
        {"a best time, never shown better", 10.256f, std::nullopt, "Best: 10.26"},
        {"an event without a best", 999.0f, 9999.0f, "-"},
        {"an event with a best", 999.0f, 64.5f, "1:04.50"},
        {"nothing known yet", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // The label keeps its first text for the whole ride, so the screen is hidden and shown
        // again to make every case start a new one.
        screen_->setIsShown(false);
        screen_->BestTime = c.best;
        screen_->BestEventTime = c.eventBest;
        screen_->setIsShown(true);
        runFrames(1);
        EXPECT_EQ(label("BestTimeLbl"), c.shows) << c.what;
    }

    // The results make the ride's time the best: the label keeps the time ridden against.
    screen_->BestTime = 10.0f;
    screen_->CurrentTime = 10.0f;
    // The last case left both times unknown and the label empty. The screen was not hidden since,
    // so the label has to fill in by itself once a best time arrives.
    runFrames(1);
    EXPECT_EQ(label("BestTimeLbl"), "Best: 10.00") << "written once the best time is known";
    // The clock still stands at 10.0, so this counts as the same ride and the better time must not
    // replace the text yet.
    screen_->BestTime = 9.5f;
    runFrames(1);
    EXPECT_EQ(label("BestTimeLbl"), "Best: 10.00");
    // A restart sets the clock back: the next ride shows the new best.
    screen_->CurrentTime = 0.0f;
    runFrames(1);
    EXPECT_EQ(label("BestTimeLbl"), "Best: 9.50");
}

TEST_F(HudTest, TheClockShowsMinutesWhenTheBestTimeHasThem) {
    screen_->setIsShown(true);
    screen_->CurrentTime = 7.5f;
    for (auto [best, shows] :
         {std::pair{30.0f, "7.50"}, {75.0f, "0:07.50"}, {599.0f, "0:07.50"}, {999.0f, "7.50"}}) {
        // The best time sets the format, not the clock, so the same 7.5 seconds reads 7.50 or
        // 0:07.50. A best of 999 would be over sixteen minutes as a time, but it means none and
        // leaves the minutes out.
        screen_->BestTime = best;
        runFrames(1);
        EXPECT_EQ(label("TimeLbl"), shows) << "best " << best;
    }
}

TEST_F(HudTest, HeaderMakesRoomForRestartAndPauseOnlyWithoutAController) {
    screen_->setIsShown(true);
    auto x = [this](const char* name) {
        return part(name).getComponent<engine::RectTransform>()->anchoredPosition.x;
    };
    runFrames(1);
    EXPECT_TRUE(shown("HeaderCtn/HeaderLeftCtn/InGameRestartBtn"));
    EXPECT_TRUE(shown("InGamePauseBtn"));
    EXPECT_EQ(x("TimeCtn"), 91.0f);
    EXPECT_EQ(x("BoosterCtn"), 272.0f);
    EXPECT_EQ(x("StarsCtn"), -86.0f);

    // With the two buttons gone the header closes the gaps: TimeCtn moves left by 94 units,
    // BoosterCtn left by 85 and StarsCtn right by 89.
    screen_->LastInputDevice = InputDevice::Controller;
    runFrames(1);
    EXPECT_FALSE(shown("HeaderCtn/HeaderLeftCtn/InGameRestartBtn"));
    EXPECT_FALSE(shown("InGamePauseBtn"));
    EXPECT_EQ(x("TimeCtn"), -3.0f);
    EXPECT_EQ(x("BoosterCtn"), 187.0f);
    EXPECT_EQ(x("StarsCtn"), 3.0f);

    screen_->ShowHeader = false;
    runFrames(1);
    EXPECT_FALSE(shown("TimeLbl"));
    EXPECT_TRUE(shown("InGameCtn")) << "the controls keep the container up";
    // The container holds both header and controls, so it goes only once both are switched off.
    screen_->ShowControls = false;
    runFrames(1);
    EXPECT_FALSE(shown("InGameCtn"));
}

TEST_F(HudTest, StarTimesGreyOutOnceTheClockPassesThem) {
    screen_->setIsShown(true);
    // 10.2 is past the three-star time of 10.00 but within 10.50, so only the first entry fades:
    // its label to 0.5 and its star to 0.2.
    screen_->CurrentTime = 10.2f;
    runFrames(1);
    // Fastest first: three stars, two, one.
    EXPECT_EQ(label("StarEntry0/StarTimeLbl"), "10.00");
    EXPECT_EQ(label("StarEntry2/StarTimeLbl"), "11.00");
    EXPECT_EQ(labelAlpha("StarEntry0/StarTimeLbl"), 0.5f);
    EXPECT_FLOAT_EQ(imageColor("StarEntry0/StarImg").a, 0.2f);
    EXPECT_EQ(labelAlpha("StarEntry1/StarTimeLbl"), 1.0f);
    EXPECT_EQ(imageColor("StarEntry1/StarImg").a, 1.0f);
    // 10.5 has an exact float value, so this tests equality itself: an entry greys only when the
    // clock is strictly past its limit.
    screen_->CurrentTime = 10.5f;
    runFrames(1);
    EXPECT_EQ(labelAlpha("StarEntry1/StarTimeLbl"), 1.0f) << "the limit itself still earns";
}

TEST_F(HudTest, DriveButtonsComeWithProgress) {
    screen_->setIsShown(true);
    struct Case {
        int lastUnlocked;
        bool brake, tilt, speedLabel, tiltLabels, brakeLabel;
    };
    // Tilt buttons come at 2 and the brake at 3, while speed is there from the start. A caption
    // shows only while its button is the newest: speed at 0 and 1, tilt at 2, brake at 3, and none
    // from 4 on.
    const Case cases[] = {
        {0, false, false, true, false, false}, {1, false, false, true, false, false},
        {2, false, true, false, true, false},  {3, true, true, false, false, true},
        {4, true, true, false, false, false},  {67, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        screen_->LastUnlockedLevel = c.lastUnlocked;
        runFrames(1);
        const std::string at = "last unlocked " + std::to_string(c.lastUnlocked);
        EXPECT_TRUE(shown("InGameSpeedUpBtn")) << at;
        EXPECT_EQ(shown("InGameBrakeBtn"), c.brake) << at;
        EXPECT_EQ(shown("InGameTiltLeftBtn"), c.tilt) << at;
        EXPECT_EQ(shown("InGameTiltRightBtn"), c.tilt) << at;
        EXPECT_EQ(shown("SpeedLbl"), c.speedLabel) << at;
        EXPECT_EQ(shown("TiltLeftLbl"), c.tiltLabels) << at;
        EXPECT_EQ(shown("TiltRightLbl"), c.tiltLabels) << at;
        EXPECT_EQ(shown("BrakeLbl"), c.brakeLabel) << at;
    }
    // Schemes that tilt by other means need no tilt buttons; dragging has its own area.
    screen_->ControlScheme = ControlScheme::DragToRotate;
    // The loop ended at level 67, where tilt buttons would show, so here the control scheme alone
    // decides.
    runFrames(1);
    EXPECT_FALSE(shown("InGameTiltLeftBtn"));
    EXPECT_TRUE(shown("InGameDragToTiltBtn"));
    screen_->ControlScheme = ControlScheme::ButtonsInverted;
    runFrames(1);
    EXPECT_TRUE(shown("InGameTiltLeftBtn"));
    EXPECT_FALSE(shown("InGameDragToTiltBtn"));
}

TEST_F(HudTest, RestingDriveButtonsFadeOverLevelsFourToTen) {
    const float a = Config::COLOR_IN_GAME_BTN_DEFAULT.a;
    EXPECT_FLOAT_EQ(restingDriveButtonAlpha(-1), a);
    EXPECT_FLOAT_EQ(restingDriveButtonAlpha(3), a);
    EXPECT_FLOAT_EQ(restingDriveButtonAlpha(4), 85.0f / 255.0f) << "floor(6/7 of 100)";
    // The alpha is (10 - level) / 7 of 100, rounded down and divided by 255. Level 7 gives 42.86
    // and so 42, and level 10 gives 0. Higher levels stay at 0 instead of going negative.
    EXPECT_FLOAT_EQ(restingDriveButtonAlpha(7), 42.0f / 255.0f);
    EXPECT_EQ(restingDriveButtonAlpha(10), 0.0f);
    EXPECT_EQ(restingDriveButtonAlpha(30), 0.0f);

    // At level 10 a resting button is invisible, a pressed one shows; boosting tints speed.
    screen_->setIsShown(true);
    screen_->Level = 10;
    screen_->LastUnlockedLevel = 10;
    screen_->BoosterFuel = 0.5f;
    screen_->BrakeBtnPressed = true;
    // Only the brake is pressed in this frame, so it takes the full highlight colour while speed
    // and tilt rest at alpha 0. The icon is a separate image and has to fade along with its
    // button.
    runFrames(1);
    EXPECT_EQ(imageColor("InGameSpeedUpBtn").a, 0.0f);
    EXPECT_EQ(part("InGameSpeedUpBtn/Icon").getComponent<engine::Image>()->color.a, 0.0f);
    EXPECT_EQ(imageColor("InGameBrakeBtn"), Config::COLOR_IN_GAME_BTN_HIGHLIGHTED);
    EXPECT_EQ(imageColor("InGameTiltLeftBtn").a, 0.0f);
    // The boost tint needs both buttons down and fuel in the tank. At 0.5 the speed button takes
    // it, and at 0.005 it falls back to the plain highlight although both are still pressed.
    screen_->SpeedBtnPressed = true;
    screen_->BoostBtnPressed = true;
    runFrames(1);
    EXPECT_EQ(imageColor("InGameSpeedUpBtn"), Config::COLOR_IN_GAME_BTN_BOOST_HIGHLIGHTED);
    screen_->BoosterFuel = 0.005f;
    runFrames(1);
    EXPECT_EQ(imageColor("InGameSpeedUpBtn"), Config::COLOR_IN_GAME_BTN_HIGHLIGHTED)
        << "an empty tank does not boost";
}

TEST_F(HudTest, ControlsAndPanelsFollowTheRide) {
    screen_->setIsShown(true);
    screen_->LastUnlockedLevel = 5;
    screen_->BoosterFuel = 0.4f;
    runFrames(1);
    EXPECT_TRUE(shown("ControlsCtn"));
    EXPECT_TRUE(shown("InGameBoostBtn"));
    EXPECT_TRUE(shown("BoosterBar"));
    // The bar's fill is the fuel value itself, from 0 to 1.
    EXPECT_FLOAT_EQ(part("BoosterBarFillImg").getComponent<engine::Image>()->fillAmount, 0.4f);

    // Each of these takes the drive buttons away.
    for (bool UiRefsGame::*flag :
         {&UiRefsGame::StartOverlay, &UiRefsGame::Paused, &UiRefsGame::Retry,
          &UiRefsGame::LevelFinished, &UiRefsGame::Rewind, &UiRefsGame::EventLevelFinished,
          &UiRefsGame::KeyboardConnected}) {
        // The list holds pointers to members, so one loop body can set a different flag each time.
        // Each flag is cleared before the next is set, so every frame has exactly one of them on.
        screen_->*flag = true;
        runFrames(1);
        EXPECT_FALSE(shown("ControlsCtn"));
        screen_->*flag = false;
    }
    screen_->StartOverlay = true;
    runFrames(1);
    EXPECT_TRUE(shown("StartOverlayCtn/InGameStartLevelBtn"));
    screen_->StartOverlay = false;

    screen_->BoosterFuel = 0.01f;
    runFrames(1);
    EXPECT_FALSE(shown("InGameBoostBtn")) << "a drop in the tank is not worth a button";
    EXPECT_FALSE(shown("BoosterBar"));

    screen_->Paused = true;
    screen_->BestTime = 10.75f;
    runFrames(1);
    // The panel pointer is used right after this, so a null has to end the test here.
    ASSERT_NE(screen_->pausePanel(), nullptr);
    EXPECT_TRUE(screen_->pausePanel()->isShown());
    EXPECT_TRUE(shown("PauseCtn/BoxCtn/InGamePauseResumeBtn"));
    EXPECT_EQ(label("PauseCtn/BoxCtn/Star2TimeLbl"), "10.00");
    EXPECT_EQ(label("PauseCtn/BoxCtn/BestTimeLbl"), "Best: 10.75");
    EXPECT_FALSE(shown("RewardedVideoBtn"));
    // The video offer appears on a pause that is already open, so the panel follows the screen's
    // fields on later frames too and not just when it opens.
    screen_->ShowRetryAds = true;
    runFrames(1);
    EXPECT_TRUE(shown("RewardedVideoBtn"));
    screen_->Paused = false;
    runFrames(1);
    EXPECT_FALSE(screen_->pausePanel()->isShown());
    EXPECT_FALSE(shown("PauseCtn"));

    screen_->Retry = true;
    screen_->Level = 12;
    runFrames(1);
    EXPECT_TRUE(shown("RetryCtn/BoxCtn/InGameRestartBtn"));
    // The level is set on the screen alone, and the frame passes it on to the retry panel.
    EXPECT_EQ(screen_->retryPanel()->Level, 12);
    // Both flags change before one frame, so the retry panel has to go in the same frame that
    // brings the results.
    screen_->Retry = false;
    screen_->LevelFinished = true;
    runFrames(1);
    EXPECT_TRUE(shown("LevelFinishedCtn"));
    EXPECT_FALSE(shown("RetryCtn"));
}

TEST_F(HudTest, AStuntShowsForTwoSecondsAndARepeatStartsTheFadeAgain) {
    screen_->setIsShown(true);
    screen_->Stunt = Bike::Stunt::DoubleBackflip;
    runFrames(1);
    // The screen takes the stunt and clears the field. That is how it can tell the same stunt done
    // twice in a row from one that was already shown.
    EXPECT_FALSE(screen_->Stunt.has_value()) << "shown once";
    EXPECT_TRUE(shown("StuntCtn"));
    EXPECT_EQ(label("StuntLbl"), localize("gameDoubleBlackFlip"));
    runFor(1.5);
    EXPECT_TRUE(screen_->isStuntShown());
    // The fade runs during the two seconds, so at 1.5 s the caption is still shown but below half
    // alpha.
    const float faded = part("StuntCtn").getComponent<engine::CanvasGroup>()->alpha;
    EXPECT_LT(faded, 0.5f);

    screen_->Stunt = Bike::Stunt::Wheelie;
    runFrames(1);
    EXPECT_EQ(label("StuntLbl"), localize("gameWheelie"));
    EXPECT_GT(part("StuntCtn").getComponent<engine::CanvasGroup>()->alpha, 0.95f);
    // This is 3 seconds after the first stunt but only 1.5 after the second. Another 0.6 makes
    // 2.1, which is past the two seconds of the second one.
    runFor(1.5);
    EXPECT_TRUE(screen_->isStuntShown()) << "the first fade would have ended by now";
    runFor(0.6);
    EXPECT_FALSE(screen_->isStuntShown());
    EXPECT_FALSE(shown("StuntCtn"));
}

TEST_F(HudTest, DriveButtonsTakeThePlayersLayoutWhenShown) {
    PlayerData data;
    // The screen keeps the address, so the edits to data further down reach it without setting the
    // pointer again. The object has to stay alive for as long as the screen reads it.
    screen_->playerData = &data;
    screen_->ControlScheme = ControlScheme::ButtonsInverted;
    screen_->setIsShown(true);
    auto rect = [this](const char* name) {
        return part(name).getComponent<engine::RectTransform>();
    };
    // Never customised: layout B, speed bottom right.
    EXPECT_EQ(rect("InGameSpeedUpBtn")->anchorMin, (engine::Vec2{1, 0}));
    EXPECT_EQ(rect("InGameSpeedUpBtn")->pivot, (engine::Vec2{1, 0}));
    EXPECT_EQ(rect("InGameBrakeBtn")->anchoredPosition, (engine::Vec2{-369, 0}));
    EXPECT_EQ(rect("InGameTiltRightBtn")->anchoredPosition, (engine::Vec2{275, 0}));
    EXPECT_TRUE(data.touchBreak.isZero()) << "the screen never changes the player's data";

    // The layout is applied when the screen is shown, so the scheme changes while it is hidden.
    // This scheme puts speed at the bottom left with boost 295 units above that corner.
    screen_->setIsShown(false);
    screen_->ControlScheme = ControlScheme::Buttons2;
    screen_->setIsShown(true);
    EXPECT_EQ(rect("InGameSpeedUpBtn")->anchorMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(rect("InGameBoostBtn")->anchoredPosition, (engine::Vec2{0, 295}));

    // Customised: the stored places and the common scale.
    screen_->setIsShown(false);
    data.TouchBrake({1, 1, -400.5f, -200});
    // The four numbers are the anchor's x and y, then the position's x and y. Positions are
    // rounded to three decimals, so 12.3456 arrives as 12.346 while -400.5 is unchanged.
    data.TouchSpeed({0, 0, 12.3456f, 0});
    data.touchScale = 0.8f;
    screen_->setIsShown(true);
    EXPECT_EQ(rect("InGameBrakeBtn")->anchorMax, (engine::Vec2{1, 1}));
    EXPECT_EQ(rect("InGameBrakeBtn")->anchoredPosition, (engine::Vec2{-400.5f, -200}));
    EXPECT_FLOAT_EQ(rect("InGameSpeedUpBtn")->anchoredPosition.x, 12.346f);
    // One scale applies to the drive buttons in common, so the brake takes 0.8 although only its
    // place was stored for it.
    EXPECT_FLOAT_EQ(part("InGameBrakeBtn").transform().localScale().x, 0.8f);
}

TEST_F(HudTest, NarrowScreensShrinkTheDriveButtonArea) {
    screen_->setIsShown(true);
    // A wide screen comes first to show that the area is not scaled when it has room enough.
    canvas_->setScreenSize(1280, 720);
    runFrames(1);
    EXPECT_EQ(part("ControlsCtn").transform().localScale().x, 1.0f);
    // Portrait: 1080 canvas units wide, 992 inside the margins.
    canvas_->setScreenSize(720, 1280);
    runFrames(1);
    const float scale = part("ControlsCtn").transform().localScale().x;
    // The scale is the width at hand divided by the least width the buttons need.
    EXPECT_NEAR(scale, 992.0f / UiRefsGame::CONTROLS_MIN_WIDTH, 0.001f);
    auto* rect = part("ControlsCtn").getComponent<engine::RectTransform>();
    // Scaling alone would leave the area too narrow if its rectangle had shrunk too. 992 divided
    // by the scale is CONTROLS_MIN_WIDTH again, so the rectangle keeps that width and the scale
    // brings it down to the margins.
    EXPECT_NEAR(rect->rect().width * scale, 992.0f, 0.5f) << "still spanning the margins";
}

TEST_F(HudTest, TheLayoutHoldsEveryButtonOfTheRideAndTextsForItsCaptions) {
    // The names the controller and the controls act on.
    for (const char* name :
         {"InGameStartLevelBtn", "InGamePauseBtn", "InGamePauseResumeBtn", "InGamePauseRestartBtn",
          "InGamePauseExitBtn", "InGameRestartBtn", "InGameRetryFromCheckpointBtn",
          "InGameRetryExitBtn", "InGameStartRewindWithCoinsBtn", "InGameStartRewindWithAdsBtn",
          "InGameLevelFinishedRestartBtn", "InGameLevelFinishedResumeBtn", "InGameSpeedUpBtn",
          "InGameBrakeBtn", "InGameBoostBtn", "InGameTiltLeftBtn", "InGameTiltRightBtn",
          "InGameDragToTiltBtn", "RewardedVideoBtn"}) {
        EXPECT_NE(part(name).getComponent<engine::Button>(), nullptr) << name;
    }
    // Two buttons share this name, one in the header and one in the retry panel. The bare name in
    // the list above cannot tell them apart, so each is looked up through its container.
    EXPECT_NE(part("HeaderCtn/InGameRestartBtn").getComponent<engine::Button>(), nullptr);
    EXPECT_NE(part("RetryCtn/InGameRestartBtn").getComponent<engine::Button>(), nullptr);
    // Every fixed caption has its text in the table.
    std::vector<engine::Label*> labels;
    // The search starts at the parent of InGameCtn, so it also reaches the panels that stand
    // beside that container.
    for (engine::Label* l :
         part("InGameCtn").parent()->getComponentsInChildren<engine::Label>(true)) {
        // Labels without a key have no fixed caption to look up, so they are passed over.
        if (!l->textKey.empty()) {
            EXPECT_TRUE(texts_.has(l->textKey)) << l->textKey;
            labels.push_back(l);
        }
    }
    // Without this count a search that found no labels would pass, because the loop would have
    // checked nothing.
    EXPECT_GT(labels.size(), 10u);
    screen_->setIsShown(true);
    EXPECT_EQ(label("TapToStartLbl"), localize("gameTapToStart"));
}

}  // namespace
}  // namespace Trelvex::testing
