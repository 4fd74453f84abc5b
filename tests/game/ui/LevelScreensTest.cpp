/*
 * Drives the career and crazy level lists and the level details panel inside a scene without the
 * full game, and checks what their labels, locks, stars and focus show. A test usually gives the
 * scene's player some progress, hands that player to a list, shows the list, and then calls
 * refresh() or runs a frame so the widgets take over the data. Changes to fields or player data
 * are likewise followed by a refresh before anything is read. The callbacks that would reach the
 * controller are replaced by lambdas that record into local vectors, or by a small button
 * receiver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenScene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/UiRefsCrazyLevels.h"
#include "game/ui/UiRefsCrazyLevelsRegion.h"
#include "game/ui/UiRefsSingleplayer.h"
#include "game/ui/UiRefsSingleplayerLevelBtn.h"
#include "game/ui/UiRefsSingleplayerLevelDetails.h"
#include "game/ui/UiRefsSingleplayerRegion.h"
#include "game/util/Utils.h"

namespace Trelvex {
namespace {

// Counts, region by region, the level buttons whose object carries the given name. A button with
// another name lowers the count instead of failing here, so the comparison with the expected
// vector catches both a missing and a misnamed button.
std::vector<int> buttonCounts(const UiRefsLevelList& list, const char* name) {
    std::vector<int> counts;
    for (UiRefsSingleplayerRegion* r : list.regions()) {
        int n = 0;
        for (UiRefsSingleplayerLevelBtn* b : r->levelButtons()) {
            n += b->engine::Component::gameObject().name() == name ? 1 : 0;
        }
        counts.push_back(n);
    }
    return counts;
}

TEST(LevelListScreens, CareerAndCrazyListsHoldEveryLevelNumberedByRegion) {
    testing::ScreenScene s;
    auto& career = s.screen<UiRefsSingleplayer>();
    auto& crazy = s.screen<UiRefsCrazyLevels>();
    // The numbers shown on the buttons follow from these sizes: 30 + 30 + 7 makes 67 career
    // levels, and 10 + 5 makes 15 crazy ones.
    EXPECT_EQ(buttonCounts(career, "LevelBtn"), (std::vector<int>{30, 30, 7}));
    EXPECT_EQ(buttonCounts(crazy, "CrazyLevelBtn"), (std::vector<int>{10, 5}));
    career.playerData = &s.player;
    crazy.playerData = &s.player;
    career.setIsShown(true);
    crazy.setIsShown(true);
    career.refresh();
    crazy.refresh();
    struct Case {
        UiRefsLevelList* list;
        int region, level;
        const char* shown;
    };
    // Levels are addressed by region and number within it, but the label counts on across regions.
    // Career 2-1 comes after the 30 levels of region 1 and shows 31; 3-7 is 30 + 30 + 7 = 67;
    // crazy 2-5 is 10 + 5 = 15.
    for (const Case& c :
         {Case{&career, 1, 1, "1"}, Case{&career, 2, 1, "31"}, Case{&career, 3, 7, "67"},
          Case{&crazy, 2, 1, "11"}, Case{&crazy, 2, 5, "15"}}) {
        UiRefsSingleplayerLevelBtn* b = c.list->levelButton(c.region, c.level);
        ASSERT_NE(b, nullptr) << c.region << "-" << c.level;
        EXPECT_EQ(b->NumberLbl->text(), c.shown);
    }
    // Region 3 ends at level 7, so asking for the next one gives null, not a button of some other
    // region.
    EXPECT_EQ(career.levelButton(3, 8), nullptr);
}

TEST(LevelListScreens, ButtonsShowStarsLocksAndLeaderMarksAndSquashWhileScrolling) {
    testing::ScreenScene s;
    s.progress(1, 6);
    auto& list = s.screen<UiRefsSingleplayer>();
    list.playerData = &s.player;
    list.setIsShown(true);
    list.refresh();
    // progress() gives levels 1..5 times for 3, 2, 1, 0 and 3 stars; 6 is open, 7 locked.
    const int expected[] = {3, 2, 1, 0, 3, 0};
    for (int level = 1; level <= 6; ++level) {
        UiRefsSingleplayerLevelBtn& b = *list.levelButton(1, level);
        EXPECT_FALSE(b.Locked) << level;
        EXPECT_EQ(b.Stars, expected[level - 1]) << level;
        for (int i = 0; i < 3; ++i) {
            // Stars fill from the left: with 2 stars, images 0 and 1 are active and image 2 is
            // not.
            EXPECT_EQ(b.StarImgs[static_cast<size_t>(i)]->activeSelf(), i < expected[level - 1])
                << level << " star " << i;
        }
    }
    UiRefsSingleplayerLevelBtn& locked = *list.levelButton(1, 7);
    EXPECT_TRUE(locked.Locked);
    EXPECT_TRUE(locked.LockImg->activeSelf());
    EXPECT_FLOAT_EQ(locked.getComponent<engine::CanvasGroup>()->alpha, 0.7f);
    EXPECT_FALSE(locked.getComponent<engine::Button>()->interactable) << "cannot be chosen";
    // The newest open level has no time yet but can still be chosen; only the lock disables a
    // button.
    EXPECT_TRUE(list.levelButton(1, 6)->getComponent<engine::Button>()->interactable);

    UiRefsSingleplayerLevelBtn& b = *list.levelButton(1, 2);
    b.PlayerIsGlobalLeader = true;
    b.PlayerWasLeader = true;
    b.refresh();
    EXPECT_TRUE(b.LeaderMark->activeSelf());
    EXPECT_TRUE(b.AlertMark->activeSelf());

    // Squashed along the motion while the list moves, back to 1 when it stops.
    b.MovementSpeed = 0.6f;
    b.refresh();
    // At speed 0.6 the button is 12% wider along the motion and 4% lower across it.
    EXPECT_NEAR(b.transform().localScale().x, 1.12f, 1e-5f);
    EXPECT_NEAR(b.transform().localScale().y, 0.96f, 1e-5f);
    // A speed this small counts as standing still. The scale must be exactly 1 again, so a list
    // that is slowly coming to rest does not leave its buttons slightly stretched.
    b.MovementSpeed = 0.005f;
    b.refresh();
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.0f);
}

TEST(LevelListScreens, OpeningSelectsTheLevelAndAsksTheControllerWhenNoneWasChosen) {
    testing::ScreenScene s;
    s.progress(2, 12);
    s.player.sl = -1;  // a new session: nothing chosen yet
    auto& list = s.screen<UiRefsSingleplayer>();
    list.playerData = &s.player;
    std::vector<std::pair<int, int>> auto_;
    // Records every automatic choice, so the test can check both which level was picked and how
    // often.
    list.onAutoSelectedLevel = [&auto_](int r, int l) { auto_.push_back({r, l}); };
    std::vector<std::string> stack;
    list.onPushToBackButtonStack = [&stack](std::string_view n) { stack.emplace_back(n); };
    list.onPopFromBackButtonStack = [&stack] { stack.pop_back(); };
    list.setIsShown(true);
    s.runFrames(1);
    ASSERT_EQ(auto_.size(), 1u);
    // progress(2, 12) leaves level 12 of region 2 as the furthest open one, and that is what the
    // list picks when the player has no selection.
    EXPECT_EQ(auto_[0], (std::pair<int, int>{2, 12})) << "the last open level";
    EXPECT_EQ(stack, (std::vector<std::string>{"SinglePlayerBackBtn"}));
    ASSERT_NE(s.scene.events->selected(), nullptr);
    EXPECT_EQ(s.scene.events->selected(),
              &list.levelButton(2, 12)->engine::Component::gameObject());
    // Its region, which fits the view, sits whole in the middle of it: the chosen level and
    // the region's first ones are in reach.
    const auto corners =
        s.world.findByName("Region2")->getComponent<engine::RectTransform>()->screenCorners();
    // Corners 0 and 2 lie diagonally opposite, so the mean of their x values is the middle of the
    // region.
    const float centre = (corners[0].x + corners[2].x) / 2;
    EXPECT_NEAR(centre, s.scene.canvas->screenWidth() / 2.0f, 2.0f);
    const auto level =
        list.levelButton(2, 12)->getComponent<engine::RectTransform>()->screenCorners();
    // The level's left edge lies right of the region's left edge, and below its right edge lies
    // left of the region's, so the button is wholly inside the centred region horizontally.
    EXPECT_GT(level[0].x, corners[0].x);
    EXPECT_LT(level[2].x, corners[2].x);
    // The list is already at rest after the first frame: opening places it directly and does not
    // leave it scrolling.
    EXPECT_FALSE(list.List->isMoving());
    s.runFrames(1);
    EXPECT_EQ(auto_.size(), 1u) << "only on opening";
    list.setIsShown(false);
    // Hiding the screen takes back the entry that showing it pushed, which keeps the back button
    // stack balanced.
    EXPECT_TRUE(stack.empty());
}

TEST(LevelListScreens, DetailsOverTheListStopItsInputAndShowTheChosenLevel) {
    testing::ScreenScene s;
    s.progress(1, 9);
    // Chosen before the list opens, so the details below have to show level 5 and not the last
    // open level, 9.
    s.player.selectedLevelNr(5);
    auto& list = s.screen<UiRefsSingleplayer>();
    list.playerData = &s.player;
    std::vector<bool> heard;
    list.onLevelDetailsVisibilityChanged = [&heard](bool shown) { heard.push_back(shown); };
    std::vector<std::string> stack;
    list.onPushToBackButtonStack = [&stack](std::string_view n) { stack.emplace_back(n); };
    list.onPopFromBackButtonStack = [&stack] { stack.pop_back(); };
    list.setIsShown(true);
    list.refresh();
    list.ShowLevelDetails(true);
    list.refresh();
    // Back now closes the details first, then the list.
    EXPECT_EQ(stack, (std::vector<std::string>{"SinglePlayerBackBtn", "LevelDetailsBackBtn"}));
    UiRefsSingleplayerLevelDetails& d = *list.LevelDetails;
    const PlayerLevel& level = *s.player.GetLevel(1, 5, PlayerLevel::Type::Career);
    EXPECT_TRUE(d.isShown());
    // The list stays visible behind the details but its group no longer accepts input, so a press
    // cannot choose another level underneath.
    EXPECT_FALSE(list.ListGroup->interactable);
    EXPECT_EQ(d.Level, 5);
    EXPECT_EQ(d.TitleLbl->text(), "Level 5");
    EXPECT_FLOAT_EQ(d.LocalPlayerBestTimeInSec, level.pbt);
    // Searched for, not compared whole, because the label also holds a caption and colour markup
    // around the time.
    EXPECT_NE(d.BestTimeLbl->text().find(Utils::formatRaceTime(level.pbt)), std::string::npos);
    // Star times count from zero, so index 2 is the time for three stars.
    EXPECT_EQ(d.StarTimeLbls[2]->text(), Utils::formatRaceTime(level.star2Time));
    list.ShowLevelDetails(false);
    EXPECT_TRUE(list.ListGroup->interactable);
    // One call for opening and one for closing; the extra refresh in between must not report the
    // same state again.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(stack, (std::vector<std::string>{"SinglePlayerBackBtn"}));
    // The bike store over the screen hides the list.
    list.ShowLevelList = false;
    list.refresh();
    EXPECT_FALSE(list.List->gameObject().activeSelf());
    list.ShowLevelList = true;
    list.refresh();
    EXPECT_TRUE(list.List->gameObject().activeSelf());
}

// Hears each release and whether the list was being dragged at that moment.
struct ReleaseJournal final : engine::IButtonReceiver {
    // Has to be set before the first release arrives, since OnButtonUp uses it without a null
    // check.
    const UiRefsLevelList* list = nullptr;
    std::vector<std::pair<std::string, bool>> ups;
    void OnButtonDown(const std::string&) override {}
    void OnButtonUp(const std::string& name) override {
        // The drag state is read during the call because it is gone afterwards: once the release
        // has been handled, isListDragged() is false again.
        ups.push_back({name, list->isListDragged()});
    }
};

TEST(LevelListScreens, AReleaseThatEndsADragSaysSoWhileTheControllerHearsIt) {
    testing::ScreenScene s;
    s.progress(1, 10);
    auto& list = s.screen<UiRefsSingleplayer>();
    list.playerData = &s.player;
    list.setIsShown(true);
    // The list centres the chosen level in this frame, so the button's screen position may only be
    // read after it.
    s.runFrames(1);
    ReleaseJournal journal;
    journal.list = &list;
    s.scene.canvas->setButtonReceiver(&journal);
    // The chosen level, centred on opening.
    const auto c = list.levelButton(1, 10)->getComponent<engine::RectTransform>()->screenCorners();
    // The middle of the button, from two opposite corners, so that both presses start on it.
    const engine::Vec2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    // A tap chooses...
    s.scene.events->pointerDown(1, at);
    s.scene.events->pointerUp(1, at);
    // ...a swipe that started on a button scrolls.
    s.scene.events->pointerDown(2, at);
    // Both moves are offsets from the starting point, so the pointer ends 200 to the left, not
    // 260.
    s.scene.events->pointerMove(2, at + engine::Vec2{-60, 0});
    s.scene.events->pointerMove(2, at + engine::Vec2{-200, 0});
    s.scene.events->pointerUp(2, at + engine::Vec2{-200, 0});
    // The swipe still releases the button it started on, under the same name as the tap. Only the
    // drag flag lets the controller tell scrolling from choosing.
    EXPECT_EQ(journal.ups,
              (std::vector<std::pair<std::string, bool>>{{"LevelBtn", false}, {"LevelBtn", true}}));
    EXPECT_FALSE(list.isListDragged());
    // The journal is declared after the scene and so is destroyed before it. Taking it off the
    // canvas keeps the canvas from holding a dangling pointer while the scene is torn down.
    s.scene.canvas->setButtonReceiver(nullptr);
}

TEST(LevelDetailsPanel, BestTimeStarsCoinPrizeAndReducedState) {
    testing::ScreenScene s;
    auto& list = s.screen<UiRefsSingleplayer>();
    list.setIsShown(true);
    UiRefsSingleplayerLevelDetails& d = *list.LevelDetails;
    d.localize = s.localize();
    d.setIsShown(true);
    // The panel is filled by hand here, without player data, so each limit can be tested with
    // exact times.
    d.Level = 31;
    d.Star0Time = 40.0f;
    d.Star1Time = 35.0f;
    d.Star2Time = 30.0f;
    struct Case {
        float best;
        bool bestShown;
        float alphas[3];  // one, two, three stars
    };
    // A star is earned when the best time is no longer than its star time; earned stars have alpha
    // 1, the others 0.3. A best of 40 meets 40 but not 35, giving one star, while 30 meets all
    // three. 599.99 is shown as a time but earns nothing.
    const Case cases[] = {{999.0f, false, {0.3f, 0.3f, 0.3f}},
                          {600.0f, false, {0.3f, 0.3f, 0.3f}},  // 600 and more is no time
                          {599.99f, true, {0.3f, 0.3f, 0.3f}},
                          {40.0f, true, {1.0f, 0.3f, 0.3f}},  // at a star time earns it
                          {30.0f, true, {1.0f, 1.0f, 1.0f}}};
    for (const Case& c : cases) {
        d.LocalPlayerBestTimeInSec = c.best;
        d.refresh();
        EXPECT_EQ(d.BestTimeCtn->activeSelf(), c.bestShown) << c.best;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(d.StarImgs[i]->alpha, c.alphas[i]) << c.best << " star " << i;
        }
    }
    // The loop's last case left 30 seconds in the panel, so that is the time the label holds.
    EXPECT_EQ(d.BestTimeLbl->text(),
              "Your best time\n<color=#3CCB5A>" + Utils::formatRaceTime(30.0f) + "</color>");
    EXPECT_EQ(d.TitleLbl->text(), "Level 31");
    // No prize has been set up to here, and without one the whole container is hidden.
    EXPECT_FALSE(d.CoinRewardCtn->activeSelf());
    d.CoinRewardForWin = 50;
    d.refresh();
    EXPECT_TRUE(d.CoinRewardCtn->activeSelf());
    EXPECT_EQ(d.CoinRewardLbl->text(), "Win 50 coins");
    EXPECT_EQ(d.StartLbl->text(), s.texts.Localize("levelSelectStart"));

    d.ShowCompetition = true;
    d.refresh();
    EXPECT_TRUE(d.CompetitionCtn->activeSelf());
    // ShowCompetition is still true, so this shows that the reduced state takes precedence over
    // it.
    d.uiCtnState = UiRefsSingleplayerLevelDetails::UiCtnState::Reduced;
    d.refresh();
    EXPECT_FALSE(d.CompetitionCtn->activeSelf()) << "offline: no competition";

    // The button is hidden first so that the next refresh makes it appear, which is the moment it
    // takes the focus.
    d.ShowStartLevelBtn = false;
    d.refresh();
    EXPECT_FALSE(d.StartBtn->activeSelf());
    d.ShowStartLevelBtn = true;
    d.refresh();
    EXPECT_EQ(s.scene.events->selected(), d.StartBtn.get()) << "takes the focus when it appears";
}

TEST(LevelListScreens, CrazyLevelsOpenTogetherAndRegionsShowWhatTheyNeed) {
    testing::ScreenScene s;
    auto& crazy = s.screen<UiRefsCrazyLevels>();
    crazy.playerData = &s.player;
    crazy.setIsShown(true);
    crazy.refresh();
    EXPECT_TRUE(crazy.levelButton(2, 1)->Locked) << "before they are available: with the region";
    // The flag alone opens the levels: no crazy level has been finished, yet all five of region 2
    // unlock together.
    s.player.crazyLevelsAvailable = true;
    crazy.refresh();
    for (int level = 1; level <= 5; ++level) {
        EXPECT_FALSE(crazy.levelButton(2, level)->Locked) << level;
    }
    EXPECT_EQ(crazy.regions()[1]->TitleLbl->text(), "Neon Heights");  // named after its theme

    // A locked career region next to an open one lists its requirement with the progress.
    auto& career = s.screen<UiRefsSingleplayer>();
    // Region 1 is open up to its last level while regions 2 and 3 remain locked, which makes
    // region 2 the next in line.
    s.progress(1, 30);
    career.playerData = &s.player;
    career.setIsShown(true);
    career.refresh();
    UiRefsSingleplayerRegion& second = *career.regions()[1];
    UiRefsSingleplayerRegion& third = *career.regions()[2];
    EXPECT_TRUE(second.LockOverlay->activeSelf());
    EXPECT_TRUE(second.StarsLine->activeSelf());
    // Read from the player rather than written as a number, so the label and the check mark are
    // tested against whatever total progress() produces.
    const int stars = s.player.collectedStars();
    EXPECT_EQ(second.StarsLineLbl->text(), "40 stars (" + std::to_string(stars) + " / 40)");
    EXPECT_EQ(second.StarsLineCheck->activeSelf(), stars >= 40);
    EXPECT_FALSE(second.WinsLine->activeSelf()) << "a requirement of 0 is not listed";
    // Region 3 has the same lock overlay as region 2; what differs is that its requirements stay
    // hidden.
    EXPECT_TRUE(third.LockOverlay->activeSelf());
    EXPECT_FALSE(third.StarsLine->activeSelf()) << "not next in line: no details yet";
    EXPECT_EQ(second.TitleLbl->text(), "Canyon");  // named after its theme
}

}  // namespace
}  // namespace Trelvex
