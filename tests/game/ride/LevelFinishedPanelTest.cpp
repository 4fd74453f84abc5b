#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/ui/InGameScreen.h"

namespace Trelvex {
namespace {

// The level-finished panel of a screen of its own, with the star times of Level-1-1.
struct PanelRig {
    engine::World world;
    InGameScreen* screen = nullptr;
    engine::GameObject* panel = nullptr;

    PanelRig() {
        engine::GameObject& root = world.createObject("Canvas");
        root.addComponent<engine::Canvas>();
        screen = &root.addComponent<InGameScreen>();
        screen->Build(root);
        panel = world.find("/Canvas/InGame/LevelFinishedPanel", true);
        screen->Star0Time = 11.0f;
        screen->Star1Time = 10.5f;
        screen->Star2Time = 10.0f;
    }
    engine::GameObject& part(const std::string& path) const {
        engine::GameObject* found = panel->find(path);
        if (found == nullptr) {
            throw std::runtime_error("no " + path + " on the panel");
        }
        return *found;
    }
    std::string label(const std::string& path) const {
        return part(path).getComponent<engine::Label>()->text();
    }
    bool shown(const std::string& path) const { return part(path).activeSelf(); }
};

// The stars come in one after another; only the earned ones fill, and they fill from their own
// delay, whatever the frames in between.
TEST(LevelFinishedPanel, TheFinishedPanelsStarsComeInAfterTheirDelaysAndOnlyEarnedOnesFill) {
    struct Case {
        int star;
        float shownFor;
        bool earned;
        bool drawn;
        float fill;
        float labelAlpha;
    };
    const Case cases[] = {
        {0, 0.1f, true, false, 0.0f, 0.0f},   // before its delay
        {0, 0.45f, true, true, 0.5f, 0.5f},   // half way through its fill
        {0, 0.45f, false, true, 0.0f, 0.5f},  // not earned: drawn empty, label fading in
        {1, 0.7f, true, false, 0.0f, 0.0f},   // the second waits for 0.8 s
        {1, 1.3f, true, true, 1.0f, 1.0f},
        {2, 1.5f, true, true, 0.2f, 0.2f},  // the third from 1.4 s
        {2, 3.0f, false, true, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const auto look = InGameScreen::starLook(c.star, c.shownFor, c.earned);
        SCOPED_TRACE("star " + std::to_string(c.star) + " at " + std::to_string(c.shownFor));
        EXPECT_EQ(look.drawn, c.drawn);
        EXPECT_NEAR(look.fill, c.fill, 1e-5f);
        EXPECT_NEAR(look.labelAlpha, c.labelAlpha, 1e-5f);
    }
    EXPECT_NE(InGameScreen::starLook(0, 1.0f, true).scale, 1.0f) << "a filled star pulses";
    EXPECT_EQ(InGameScreen::starLook(0, 1.0f, false).scale, 1.0f);

    PanelRig rig;
    rig.screen->CurrentTime = 10.25f;  // two stars
    EXPECT_TRUE(rig.screen->starEarned(0));
    EXPECT_TRUE(rig.screen->starEarned(1));
    EXPECT_FALSE(rig.screen->starEarned(2));
    rig.screen->Star1Time = 0.0f;  // a level without that star time earns nothing for it
    EXPECT_FALSE(rig.screen->starEarned(1));
}

TEST(LevelFinishedPanel, TheFinishedPanelShowsTheDifferenceToTheBestAndThePrizeOfAWin) {
    PanelRig rig;
    rig.screen->LevelFinished = true;
    rig.screen->CurrentTime = 10.75f;
    rig.screen->BestTime = 10.25f;
    rig.screen->OldBestTime = 10.25f;
    rig.screen->CoinsTotal = 540;
    rig.screen->Update();
    EXPECT_EQ(rig.label("DifferenceLbl").find("Difference "), 0u);
    EXPECT_NE(rig.label("DifferenceLbl").find("0.50"), std::string::npos);
    EXPECT_FALSE(rig.shown("CoinPrizeLbl")) << "no win, no prize";
    EXPECT_EQ(rig.label("CoinsTotalLbl"), "<sprite=0> 540");
    EXPECT_FALSE(rig.shown("Stars/Star0")) << "the first star waits 0.2 s";

    // Won against a difficulty-1 opponent with a new best.
    rig.screen->CurrentTime = 10.0f;
    rig.screen->NewBestTime = true;
    rig.screen->BestTime = 10.0f;
    rig.screen->CoinRewardForWin = 40;
    for (int i = 0; i < 30; ++i) {
        rig.world.time().beginFrame(1.0 / 60.0);
        rig.screen->Update();
    }
    EXPECT_TRUE(rig.shown("CoinPrizeLbl"));
    EXPECT_EQ(rig.label("CoinPrizeLbl"), "+40<sprite=0>");
    EXPECT_NE(rig.label("DifferenceLbl").find("0.25"), std::string::npos);
    EXPECT_TRUE(rig.shown("Stars/Star0")) << "half a second in";
    EXPECT_FALSE(rig.shown("Stars/Star1"));

    // Shown again for the next finish: the stars start over.
    rig.screen->LevelFinished = false;
    rig.screen->Update();
    rig.screen->LevelFinished = true;
    rig.world.time().beginFrame(1.0 / 60.0);
    rig.screen->Update();
    EXPECT_FALSE(rig.shown("Stars/Star0"));
}

// A crash shows what the player has as well, and the totals follow the data while it is shown.
TEST(LevelFinishedPanel, TheRetryPanelShowsTheStarAndCoinTotals) {
    PanelRig rig;
    engine::GameObject* retry = rig.world.find("/Canvas/InGame/RetryPanel", true);
    ASSERT_NE(retry, nullptr);
    rig.screen->Retry = true;
    rig.screen->CoinsTotal = 1250;
    rig.screen->StarsTotal = 7;
    rig.screen->Update();
    EXPECT_TRUE(retry->activeSelf());
    EXPECT_FALSE(rig.panel->activeSelf());
    EXPECT_EQ(retry->find("RetryCoinsTotalLbl")->getComponent<engine::Label>()->text(),
              "<sprite=0> 1250");
    EXPECT_EQ(retry->find("RetryStarsTotalLbl")->getComponent<engine::Label>()->text(), "* 7");
    rig.screen->StarsTotal = 8;
    rig.screen->Update();
    EXPECT_EQ(retry->find("RetryStarsTotalLbl")->getComponent<engine::Label>()->text(), "* 8");
}

}  // namespace
}  // namespace Trelvex

namespace Trelvex {
namespace {

// The name field comes with a new best only, takes the last name when shown, can be typed into
// only when allowed, and hands on the typed name without control characters or edge blanks.
TEST(LevelFinishedPanel, TheHighscoreNameFieldShowsWithANewBestAndHandsOnACleanName) {
    PanelRig rig;
    std::vector<std::string> names;
    rig.screen->onHighscoreNameEndEdit = [&](const std::string& n) { names.push_back(n); };
    rig.screen->CurrentTime = 9.9f;
    rig.screen->LastPlayerHighscoreName = "Rider";
    rig.screen->LevelFinished = true;
    rig.screen->Update();
    EXPECT_FALSE(rig.shown("HighscoreNameInput")) << "no new best, no name";

    rig.screen->LevelFinished = false;
    rig.screen->Update();
    rig.screen->NewBestTime = true;
    rig.screen->AllowPlayernameInput = true;
    rig.screen->LevelFinished = true;
    rig.screen->Update();
    ASSERT_TRUE(rig.shown("HighscoreNameInput"));
    auto* field = rig.part("HighscoreNameInput").getComponent<engine::InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "Rider");
    EXPECT_TRUE(field->interactable);
    field->beginEdit();
    field->onTextInput("\t Fast\r\nOne \b");
    field->onEditKey(engine::EditKey::Enter);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "Rider Fas") << "cut to ten characters as typed, then cleaned";

    rig.screen->AllowPlayernameInput = false;
    rig.screen->Update();
    EXPECT_FALSE(field->interactable) << "a player with a driver name cannot edit it";

    const std::pair<const char*, const char*> cleaned[] = {
        {"  Ann  ", "Ann"}, {"A\tn\nn\r", "Ann"}, {"\v\f\b", ""}, {"Mr Big", "Mr Big"}};
    for (const auto& [typed, expected] : cleaned) {
        EXPECT_EQ(InGameScreen::cleanHighscoreName(typed), expected) << typed;
    }
}

}  // namespace
}  // namespace Trelvex
