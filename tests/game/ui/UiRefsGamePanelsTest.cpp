/*
 * Drives the level finished, retry and event finish panels through fields on the game screen and
 * on the panels themselves. Tests write the state, step frames or seconds so the screen takes it
 * up, then read back texts, visibility, places and alpha. The timing of the stars and the cleaning
 * of names are also checked directly through static functions, which need no frame. Fields keep
 * their values within a test, so later checks build on earlier ones.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/ui/UiRefsGameRig.h"

namespace Trelvex::testing {
namespace {

using HudPanelsTest = UiRefsGameRig;
using Finished = UiRefsGameLevelFinishedCtn;

TEST_F(HudPanelsTest, LevelFinishedShowsTheRideAgainstTheOldBest) {
    screen_->setIsShown(true);
    UiRefsGameLevelFinishedCtn& panel = *screen_->levelFinishedPanel();
    panel.CoinsTotal = 1250;
    panel.StarsTotal = 17;
    screen_->Level = 7;
    screen_->LevelFinished = true;
    // The new best is already stored as BestTime, so comparing with it would give zero. The
    // difference uses OldBestTime instead: 10.25 - 11.5 = -1.25, in green because the ride was
    // faster.
    screen_->CurrentTime = 10.25f;
    screen_->BestTime = 10.25f;
    screen_->OldBestTime = 11.5f;
    screen_->NewBestTime = true;
    runFrames(1);
    EXPECT_EQ(label("LevelFinishedCtn/BoxCtn/TitleLbl"), localize("gameNewHighscore"));
    EXPECT_EQ(label("LevelFinishedCtn/BoxCtn/LevelLbl"), "Level 7");
    EXPECT_EQ(label("LevelFinishedCtn/BoxCtn/TimeLbl"), "Your time: 10.25");
    EXPECT_EQ(label("DifferenceLbl"), "Difference <color=#00ff00>-1.25</color>");
    // Thousands are set apart by a space, so 1250 reads "1 250".
    EXPECT_EQ(label("LevelFinishedCtn/BoxCtn/CoinsTotalLbl"), "<sprite name=\"coin\"> 1 250");
    EXPECT_EQ(label("LevelFinishedCtn/BoxCtn/StarsTotalLbl"), "17");
    EXPECT_TRUE(shown("HighscoreNameInput"));
    EXPECT_FALSE(shown("CoinPrizeLbl")) << "no competition won";
    EXPECT_EQ(part("LevelFinishedCtn/BoxCtn/StarsCtn")
                  .getComponent<engine::RectTransform>()
                  ->anchoredPosition.y,
              -116.0f)
        << "room for the name field and its caption";
    EXPECT_EQ(label("HighscoreNameInput/CaptionLbl"), localize("highscoreNameCaption"));

    // No best before this ride (999): nothing to compare with.
    screen_->OldBestTime = 999.0f;
    runFrames(1);
    EXPECT_FALSE(shown("DifferenceLbl"));

    // Not a new best: the difference is the ride's own, slower time.
    screen_->NewBestTime = false;
    // Now 12.0 - 11.5 gives +0.50, with an explicit plus sign and another colour for a slower
    // ride.
    screen_->CurrentTime = 12.0f;
    screen_->BestTime = 11.5f;
    screen_->OldBestTime = 11.5f;
    runFrames(1);
    EXPECT_EQ(label("LevelFinishedCtn/BoxCtn/TitleLbl"), localize("gameLevelFinished"));
    EXPECT_EQ(label("DifferenceLbl"), "Difference <color=#ffb500>+0.50</color>");
    EXPECT_FALSE(shown("HighscoreNameInput"));
    // Without the name field the star row moves up by 112 units, from -116 to -4.
    EXPECT_EQ(part("LevelFinishedCtn/BoxCtn/StarsCtn")
                  .getComponent<engine::RectTransform>()
                  ->anchoredPosition.y,
              -4.0f);
    EXPECT_EQ(Finished::starRowY(true, true), -126.0f) << "square screens";
}

TEST_F(HudPanelsTest, StarsComeInAfterTheirDelaysAndOnlyEarnedOnesFill) {
    // Between the one- and the two-star time: one star earned.
    EXPECT_FALSE(Finished::starLook(0, 0.1f, true).drawn);
    // The arguments are the star's index, the seconds passed and whether it is earned. At 0.1 s
    // the first star has not begun, and at 0.45 s it is halfway in, with fill and label at 0.5.
    const Finished::StarLook half = Finished::starLook(0, 0.45f, true);
    EXPECT_TRUE(half.drawn);
    EXPECT_FLOAT_EQ(half.fill, 0.5f);
    EXPECT_FLOAT_EQ(half.labelAlpha, 0.5f);
    const Finished::StarLook empty = Finished::starLook(1, 1.3f, false);
    EXPECT_EQ(empty.fill, 0.0f);
    EXPECT_FLOAT_EQ(empty.labelAlpha, 1.0f) << "the label comes in either way";
    EXPECT_FALSE(Finished::starLook(2, 1.3f, true).drawn) << "the third waits for 1.4 s";
    // The start values lie outside the tested limits, so the first sample replaces both. Sampling
    // 1.5 seconds in steps of 0.05 catches the pulse at its small and its large end.
    float smallest = 2.0f, largest = 0.0f;
    for (float t = 2.0f; t < 3.5f; t += 0.05f) {
        const float s = Finished::starLook(0, t, true).scale;
        smallest = std::min(smallest, s);
        largest = std::max(largest, s);
    }
    EXPECT_LT(smallest, 0.95f) << "an earned star pulses";
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(Finished::starLook(0, 3.0f, false).scale, 1.0f) << "an empty one does not";

    screen_->setIsShown(true);
    screen_->LevelFinished = true;
    // 10.75 misses the two-star time of 10.50 but beats the one-star time of 11.00, so only
    // Star0Img is earned.
    screen_->CurrentTime = 10.75f;
    runFor(2.5);
    const engine::Color& one = imageColor("Star0Img");
    const engine::Color& two = imageColor("Star1Img");
    EXPECT_GT(one.a, 0.99f);
    // Blue tells the two looks apart: gold has little of it, while the unearned star keeps its
    // blue and loses alpha instead.
    EXPECT_LT(one.b, 0.5f) << "earned: filled gold";
    EXPECT_LT(two.a, 0.5f) << "not earned: faint";
    EXPECT_GT(two.b, 0.9f);
    // The highest index carries the fastest time, so Star2 is the three-star entry.
    EXPECT_EQ(label("LevelFinishedCtn/BoxCtn/StarsCtn/Star2TimeLbl"), "10.00");
}

TEST_F(HudPanelsTest, ThePrizePopsInAndTheNameIsCleanedWhenTyped) {
    screen_->setIsShown(true);
    UiRefsGameLevelFinishedCtn& panel = *screen_->levelFinishedPanel();
    std::vector<std::string> names;
    // Every call is recorded, so the size check below also shows that ending one edit reports the
    // name once.
    panel.OnHighscoreNameInputEndEdit = [&names](const std::string& n) { names.push_back(n); };
    panel.LastPlayerHighscoreName = "Rider";
    panel.AllowPlayernameInput = true;
    panel.CoinRewardForWin = 40;
    screen_->LevelFinished = true;
    screen_->NewBestTime = true;
    runFrames(1);
    auto* field = part("HighscoreNameInput").getComponent<engine::InputField>();
    EXPECT_EQ(field->text(), "Rider");
    EXPECT_TRUE(field->interactable);
    EXPECT_EQ(label("CoinPrizeLbl"), "+40<sprite name=\"coin\">");
    // One frame in, the label is still well above its normal size. Half a second later the scale
    // must be exactly 1, with no remainder of the animation left.
    EXPECT_GT(part("CoinPrizeLbl").transform().localScale().x, 1.3f) << "popping in";
    runFor(0.5);
    EXPECT_EQ(part("CoinPrizeLbl").transform().localScale().x, 1.0f);

    field->beginEdit();
    // The field starts out with "Rider", so it is emptied first and the reported name comes from
    // the typed text alone. The tab, the line break and the outer spaces are dropped, which leaves
    // "MaxR".
    field->setText("");
    field->onTextInput(" Max\tR\n ");
    field->endEdit();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "MaxR");
    EXPECT_EQ(Finished::cleanHighscoreName(" \r\n "), "");

    panel.AllowPlayernameInput = false;
    runFrames(1);
    EXPECT_FALSE(field->interactable);
    EXPECT_EQ(labelAlpha("HighscoreNameInput/Text"), 0.5f) << "dimmed";
}

TEST_F(HudPanelsTest, RetryOffersTheCheckpointAfterAMomentAndRewindOnlyWhenAsked) {
    screen_->setIsShown(true);
    UiRefsGameRetryCtn& panel = *screen_->retryPanel();
    panel.CoinsTotal = 320;
    panel.StarsTotal = 5;
    screen_->Retry = true;
    runFrames(1);
    auto* checkpoint = part("InGameRetryFromCheckpointBtn").getComponent<engine::Button>();
    auto* checkpointGroup =
        part("InGameRetryFromCheckpointBtn").getComponent<engine::CanvasGroup>();
    // The button is already there on the first frame, but at alpha 0 and not interactable, so it
    // cannot be pressed before it can be seen.
    EXPECT_EQ(checkpointGroup->alpha, 0.0f);
    EXPECT_FALSE(checkpoint->interactable);
    EXPECT_FALSE(shown("FromLastCheckpointLbl"));
    EXPECT_FALSE(shown("RewindButtonsCtn")) << "rewinding is not offered yet";
    EXPECT_EQ(label("RetryCtn/BoxCtn/CoinsTotalLbl"), "<sprite name=\"coin\"> 320");
    runFor(1.0);
    EXPECT_GT(checkpointGroup->alpha, 0.99f);
    EXPECT_TRUE(checkpoint->interactable);
    EXPECT_TRUE(shown("FromLastCheckpointLbl"));

    panel.ShowRewindOffers = true;
    // The payment kind picks which rewind button shows. The coin price is written all the same,
    // even though its button is hidden.
    screen_->RewindTimePayment = RewindTimeFor::Ads;
    screen_->RewindTimeCoinCosts = 75;
    runFor(0.7);
    EXPECT_TRUE(shown("InGameStartRewindWithAdsBtn"));
    EXPECT_FALSE(shown("InGameStartRewindWithCoinsBtn"));
    EXPECT_EQ(label("InGameStartRewindWithCoinsCostsTMProLbl"), "75 <sprite name=\"coin\">");
    EXPECT_GT(part("RewindButtonsCtn").getComponent<engine::CanvasGroup>()->alpha, 0.99f);

    // Shown again after a hide: both appear anew.
    screen_->Retry = false;
    // This frame lets the panel see Retry as false. The next one then counts as a new showing, and
    // the checkpoint button fades in from the start.
    runFrames(1);
    screen_->Retry = true;
    runFrames(1);
    EXPECT_LT(checkpointGroup->alpha, 0.01f);
    panel.CanRetryFromCheckpoint = false;
    runFor(1.0);
    EXPECT_FALSE(shown("InGameRetryFromCheckpointBtn")) << "no checkpoint reached";
    EXPECT_FALSE(shown("FromLastCheckpointLbl")) << "nor its caption";
    EXPECT_EQ(part("RetryBtnCtn").getComponent<engine::RectTransform>()->anchoredPosition.x, 0.0f)
        << "retry alone stands in the middle";
}

TEST_F(HudPanelsTest, AnEventFinishTakesOverFromTheOtherPanels) {
    screen_->setIsShown(true);
    screen_->BestEventTime = 33.0f;
    screen_->Paused = true;
    runFrames(1);
    // Passing no old best makes the screen fall back on BestEventTime, 33. The pause ends inside
    // the call itself, before any frame has run.
    screen_->ShowEventLevelFinished(true, "Uploading", -1, std::nullopt);
    EXPECT_FALSE(screen_->Paused);
    EXPECT_TRUE(screen_->EventLevelFinished);
    EXPECT_EQ(screen_->EventOldBestTime, 33.0f) << "the event's best stands in";
    EXPECT_FALSE(screen_->pausePanel()->isShown());
    runFrames(1);
    EXPECT_FALSE(shown("ControlsCtn"));
    // A given old best, 31.5, wins over BestEventTime, and false as the first argument switches
    // the event finish off again.
    screen_->ShowEventLevelFinished(false, "", 3, 31.5f);
    EXPECT_EQ(screen_->EventOldBestTime, 31.5f);
    EXPECT_FALSE(screen_->EventLevelFinished);
}

}  // namespace
}  // namespace Trelvex::testing
