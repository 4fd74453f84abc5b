/*
 * Sets the fields of the main menu and the menu header by hand, as a controller would, and checks
 * which buttons, icons and texts come out of it. Each test builds its own ScreenScene, so nothing
 * carries over from one to the next. Changed fields are followed by refresh() before the result is
 * read, while showing and hiding go through setIsShown().
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ScreenScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/UiRefsMainMenu.h"
#include "game/ui/UiRefsMenuHeader.h"

namespace Trelvex {
namespace {

// The names of the visible buttons under an object, in tree order.
std::vector<std::string> visibleButtons(const engine::GameObject& root) {
    std::vector<std::string> out;
    for (engine::Button* b : root.getComponentsInChildren<engine::Button>()) {
        // activeInHierarchy() counts hidden parents too, so a button that is on itself but sits in
        // a hidden group is left out.
        if (b->gameObject().activeInHierarchy()) {
            out.push_back(b->gameObject().name());
        }
    }
    return out;
}

// The qualified name picks Component's own gameObject(), even for a class further down that
// declares a member of the same name.
const engine::GameObject& objectOf(const engine::Component& c) {
    return c.engine::Component::gameObject();
}

TEST(MainMenuScreen, EntriesShowOnlyWhileTheirFieldsSaySoAndNoneIsWithoutAnAction) {
    testing::ScreenScene s;
    auto& menu = s.screen<UiRefsMainMenu>();
    int shown = 0;
    // Set before the first setIsShown(), so that this showing is counted; the refresh() after it
    // must not raise the count.
    menu.OnMainMenuShown = [&shown] { ++shown; };
    menu.setIsShown(true);
    menu.refresh();
    EXPECT_EQ(shown, 1);
    // A new player: the career, the sound switch, the settings and quit, and the controls (their
    // screen is there from the start).
    menu.ShowControlsBtn = false;
    menu.ShowDebugBtn = false;
    menu.refresh();
    // The other Show fields are untouched up to here, so this also pins their defaults: quit on,
    // the other optional entries off. Comparing whole vectors pins the order in the tree as well.
    EXPECT_EQ(
        visibleButtons(objectOf(menu)),
        (std::vector<std::string>{"SingleplayerBtn", "SoundBtn", "SettingsBtn", "QuitGameBtn"}));

    struct Case {
        bool UiRefsMainMenu::*field;
        const char* button;
    };
    // Pointers to members let one loop switch each flag in turn. ShowSocialBtns stands here twice
    // because it rules two buttons.
    const Case cases[] = {{&UiRefsMainMenu::ShowCrazyLevels, "CrazyLevelsBtn"},
                          {&UiRefsMainMenu::ShowEvents, "EventsBtn"},
                          {&UiRefsMainMenu::ShowBikeShop, "StoreBikesBtn"},
                          {&UiRefsMainMenu::ShowRewardedVideoAds, "RewardedVideoBtn"},
                          {&UiRefsMainMenu::ShowPlayerProfile, "MainMenuManageAccountBtn"},
                          {&UiRefsMainMenu::ShowBugReportBtn, "BugReportBtn"},
                          {&UiRefsMainMenu::ShowNewsletterBtn, "NewsletterBtn"},
                          {&UiRefsMainMenu::ShowControlsBtn, "ControlsBtn"},
                          {&UiRefsMainMenu::ShowDebugBtn, "DebugBtn"},
                          {&UiRefsMainMenu::ShowQuitBtn, "QuitGameBtn"},
                          {&UiRefsMainMenu::ShowBehindTheScenesBtn, "BehindTheScenesBtn"},
                          {&UiRefsMainMenu::ShowSocialBtns, "WhatsAppBtn"},
                          {&UiRefsMainMenu::ShowSocialBtns, "TwitterBtn"}};
    for (const Case& c : cases) {
        menu.*c.field = true;
        menu.refresh();
        const auto names = visibleButtons(objectOf(menu));
        EXPECT_NE(std::find(names.begin(), names.end(), c.button), names.end()) << c.button;
        // Left off for the cases that follow, so ShowQuitBtn, on at the start, stays off once its
        // case is done.
        menu.*c.field = false;
        menu.refresh();
        const auto after = visibleButtons(objectOf(menu));
        EXPECT_EQ(std::find(after.begin(), after.end(), c.button), after.end()) << c.button;
    }
    // Every entry the layout holds is one of these names (or the three always there): a
    // button with another name would report something nobody acts on.
    std::set<std::string> known = {"SingleplayerBtn", "SoundBtn", "SettingsBtn", "QuitGameBtn"};
    for (const Case& c : cases) known.insert(c.button);
    // With true the search takes in inactive buttons as well, which it must: the loop above has
    // just switched off every flag in the table.
    for (engine::Button* b : objectOf(menu).getComponentsInChildren<engine::Button>(true)) {
        EXPECT_TRUE(known.count(b->gameObject().name())) << b->gameObject().name();
    }

    // Hidden and shown again: the controller hears it once more.
    menu.setIsShown(false);
    menu.setIsShown(true);
    // One call for each showing: the 28 refreshes between the first and the second add nothing.
    EXPECT_EQ(shown, 2);
}

TEST(MainMenuScreen, SoundIconIntroMarksAndPlayerName) {
    testing::ScreenScene s;
    auto& menu = s.screen<UiRefsMainMenu>();
    menu.setIsShown(true);
    menu.IsSoundOn = false;
    menu.ShowCrazyLevels = true;
    menu.ShowCrazyLevelsIntro = true;
    menu.ShowEventsIntro = true;  // events not open yet: no mark
    menu.ShowPlayerProfile = true;
    menu.PlayerName = "Rider Nine";
    menu.refresh();
    EXPECT_FALSE(menu.SoundOnIcon->activeSelf());
    EXPECT_TRUE(menu.SoundOffIcon->activeSelf());
    EXPECT_TRUE(menu.CrazyLevelsIntroMark->activeInHierarchy());
    EXPECT_FALSE(menu.EventsIntroMark->activeInHierarchy());
    EXPECT_EQ(menu.PlayerNameLbl->text(), "Rider Nine");
    // Captions come from the table.
    auto* caption = s.world.findByName("SingleplayerBtnLbl", true)->getComponent<engine::Label>();
    // Compared with the table's own entry, so a new wording in en.json does not break the test.
    EXPECT_EQ(caption->text(), s.texts.Localize("mainMenuCareer"));
}

TEST(MenuHeaderScreen, TotalsShowWithTheirIconsOnlyWithAValueAndWhenAsked) {
    testing::ScreenScene s;
    auto& header = s.screen<UiRefsMenuHeader>();
    header.setIsShown(true);
    header.refresh();
    EXPECT_FALSE(header.StarsCtn->activeSelf()) << "no value, no total";
    EXPECT_FALSE(header.CoinsCtn->activeSelf());
    // A total needs both its value and its flag: stars get the two at once, coins at first only
    // the value.
    header.Stars = 12;
    header.ShowStars = true;
    header.Coins = 500;
    header.ShowCoins = false;
    header.refresh();
    EXPECT_TRUE(header.StarsCtn->activeSelf());
    EXPECT_EQ(header.StarsLbl->text(), "12");
    EXPECT_FALSE(header.CoinsCtn->activeSelf());
    header.ShowCoins = true;
    header.refresh();
    EXPECT_EQ(header.CoinsLbl->text(), "500");
    // The number stands beside its icon, not alone.
    auto* coinIcon = header.CoinsCtn->findChild("CoinsIcon")->getComponent<engine::Image>();
    // Stops the test on a missing picture, as the next line reads its name.
    ASSERT_NE(coinIcon->sprite, nullptr);
    EXPECT_EQ(coinIcon->sprite->name, "coin");
    EXPECT_FALSE(header.HeaderMenuStoreBikeBtn->activeSelf()) << "the store comes later";
    header.ShowStoreBikeBtn = true;
    header.refresh();
    EXPECT_TRUE(header.HeaderMenuStoreBikeBtn->activeSelf());
}

}  // namespace
}  // namespace Trelvex
