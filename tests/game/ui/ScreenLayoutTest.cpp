/*
 * Puts screens up in the arrangements a player meets, fills them with sample values and has
 * checkLayout() look for overlaps and cut-offs at six screen sizes in two languages. The table
 * kCompositions pairs a name with a function that fills and shows the screens; prepare() clears
 * the scene and the player before it runs one, so a single ScreenScene can serve the whole table.
 * Further tests prove that the check finds a misplaced button, take the screens the table leaves
 * out, check the boot scene and, on request, write pictures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "ScreenScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"
#include "game/core/UiRefsDialog.h"
#include "game/data/PlayerDecorationInfos.h"
#include "game/ui/UiRefsBugReportCtn.h"
#include "game/ui/UiRefsCrazyLevels.h"
#include "game/ui/UiRefsDialogOutOfCoins.h"
#include "game/ui/UiRefsDialogTerms.h"
#include "game/ui/UiRefsEventDetails.h"
#include "game/ui/UiRefsEvents.h"
#include "game/ui/UiRefsHandPostureHint.h"
#include "game/ui/UiRefsHouseAd.h"
#include "game/ui/UiRefsInterstitialAd.h"
#include "game/ui/UiRefsLoading.h"
#include "game/ui/UiRefsMainMenu.h"
#include "game/ui/UiRefsManageAccountOverlay.h"
#include "game/ui/UiRefsMenuHeader.h"
#include "game/ui/UiRefsNewsletterOverlay.h"
#include "game/ui/UiRefsShortMessageOverlay.h"
#include "game/ui/UiRefsSingleplayer.h"
#include "game/ui/UiRefsSingleplayerLevelBtn.h"
#include "game/ui/UiRefsSingleplayerLevelDetails.h"
#include "game/ui/UiRefsStoreBikes.h"
#include "game/ui/UiRefsStoreDecorations.h"
#include "game/ui/UiRefsWatch.h"

namespace Trelvex {
namespace {

struct ScreenSize {
    int width, height;
};
// Three landscape and three portrait shapes, from the squat 1024x768 to the long 2340x1080, with
// 390x844 as the narrowest. Each size is multiplied by every composition and language, so one more
// here adds a whole round of checks.
constexpr ScreenSize kSizes[] = {{1280, 720},  {1024, 768}, {768, 1024},
                                 {2340, 1080}, {720, 1280}, {390, 844}};

// One arrangement of screens as the controller shows them together, with sample values.
struct Composition {
    // Used in failure messages, as the start of the picture's file name and as the value to match
    // in TRELVEX_UI_SHOTS_ONLY. It has to be unique, or two arrangements would write to the same
    // file, and fit for a file name.
    const char* name;
    // Called by prepare() after the screens are hidden and the player is new. It sets the fields
    // it depends on itself, since the screens keep theirs from the arrangement before.
    std::function<void(testing::ScreenScene&)> show;
    // Its list is scrolled far in on purpose (a later region, a bike further on): the first
    // item need not be in sight.
    bool scrolledIn = false;
};

// The menu with its header over the backdrop. A new player (progressed false) sees no star total
// and none of the crazy levels, events and bike shop entries; a progressed one sees them all.
// Other arrangements call this first and put their own screen on top.
void showMenu(testing::ScreenScene& s, bool progressed) {
    s.scene.menuBackground->setActive(true);
    auto& header = s.screen<UiRefsMenuHeader>();
    header.Stars = 47;
    header.ShowStars = progressed;
    header.Coins = 1250;
    header.ShowCoins = true;
    header.setIsShown(true);
    auto& menu = s.screen<UiRefsMainMenu>();
    // Cleared one by one because the scene is reused: "menu-every-entry" turns these on, and
    // hiding a screen does not reset its fields. Without this a later arrangement would show
    // whatever an earlier one left.
    for (bool UiRefsMainMenu::*f :
         {&UiRefsMainMenu::ShowRewardedVideoAds, &UiRefsMainMenu::ShowPlayerProfile,
          &UiRefsMainMenu::ShowBugReportBtn, &UiRefsMainMenu::ShowSocialBtns,
          &UiRefsMainMenu::ShowControlsBtn, &UiRefsMainMenu::ShowNewsletterBtn,
          &UiRefsMainMenu::ShowBehindTheScenesBtn, &UiRefsMainMenu::ShowBikeShopIntro,
          &UiRefsMainMenu::ShowEventsIntro}) {
        menu.*f = false;
    }
    header.ShowStoreBikeBtn = header.ShowStoreDecoBtn = false;
    menu.ShowCrazyLevels = progressed;
    menu.ShowEvents = progressed;
    menu.ShowBikeShop = progressed;
    menu.ShowCrazyLevelsIntro = progressed;
    // Tied to progressed only so that both sound icons get checked: on for the new player, off for
    // the progressed one.
    menu.IsSoundOn = !progressed;
    menu.setIsShown(true);
    // Refreshed last, as fields of both screens have been set since the header was shown.
    menu.refresh();
    header.refresh();
}

// Shows a level list under the header with its totals. Screen needs a playerData pointer besides
// the usual setIsShown() and refresh(). Callers set progress and selection in s.player beforehand,
// because the list is refreshed in here, and use the returned screen to scroll it or to open its
// details.
template <class Screen>
Screen& showList(testing::ScreenScene& s) {
    s.scene.menuBackground->setActive(true);
    auto& header = s.screen<UiRefsMenuHeader>();
    header.Stars = 47;
    header.ShowStars = true;
    header.Coins = 1250;
    header.ShowCoins = true;
    header.setIsShown(true);
    header.refresh();
    auto& list = s.screen<Screen>();
    // Points at the scene's own player. prepare() assigns a new value to that object rather than
    // making another, so the pointer stays good from one arrangement to the next.
    list.playerData = &s.player;
    list.setIsShown(true);
    list.refresh();
    return list;
}

// Takes the common base of the two lists, so career and crazy levels share it. The list must be
// shown already, with a level selected in the player.
void showDetails(UiRefsLevelList& list) {
    list.ShowLevelDetails(true);
    auto& details = *list.LevelDetails;
    details.CoinRewardForWin = 50;
    details.SetRaceAgainst("Rider Nine", 41.27f);
    // Offline: the panel's place only says what being online would bring.
    details.ShowCompetition = false;
    details.uiCtnState = UiRefsSingleplayerLevelDetails::UiCtnState::Reduced;
    list.refresh();
}

// The details of an online player: the competition panel with one of its tabs filled.
UiRefsSingleplayerLevelDetails& showOnlineDetails(testing::ScreenScene& s, bool globalTab) {
    s.progress(1, 9);
    // Has to follow progress(), which leaves level 9 selected. Level 5 is one with a best time:
    // progress() rides levels 1 to 8, and (5 - 1) % 4 = 0 gives it star2Time.
    s.player.selectedLevelNr(5);
    auto& list = showList<UiRefsSingleplayer>(s);
    list.ShowLevelDetails(true);
    auto& details = *list.LevelDetails;
    details.uiCtnState = UiRefsSingleplayerLevelDetails::UiCtnState::Normal;
    details.ShowCompetition = true;
    details.CoinRewardForWin = 50;
    details.SetRaceAgainst("Wolfgang Amadeus", 38.41f);
    auto& race = details.timeCompetition;
    // Exactly one of the two tabs is shown: this one, or globalTime below with the opposite value.
    // Both are filled either way.
    race.shown = !globalTab;
    // The third number is the gap to playerTime, 41.61 s: 38.41 - 41.61 = -3.2, 39.95 - 41.61 =
    // -1.66 and 41.02 - 41.61 = -0.59. Change a time and its gap has to change with it.
    race.lines = {{"Wolfgang Amadeus", 38.41f, -3.2f},
                  {"Kai", 39.95f, -1.66f},
                  {"Mira Lindqvist-Okafor", 41.02f, -0.59f}};
    race.selected = 0;
    race.playerTimeCaption = "Your time";
    race.playerTime = 41.61f;
    race.improveInteractable = true;
    race.improveText = "Improve";
    auto& top = details.globalTime;
    top.shown = globalTab;
    top.headerText = "Last update: 2026-12-22 8:05";
    for (int i = 0; i < 10; ++i) {
        // The long name comes at i = 0, 3, 6 and 9, so long and short rows stand next to each
        // other. Times rise by 1.37 s a row, from 31.2 to 43.53.
        top.lines.push_back({i % 3 == 0 ? "Mira Lindqvist-Okafor" : "Rider " + std::to_string(i),
                             31.2f + static_cast<float>(i) * 1.37f});
    }
    top.ShowWatchButtons = true;
    top.ShowAdIcons = true;
    list.refresh();
    details.refresh();
    return details;
}

void showEvents(testing::ScreenScene& s) {
    s.scene.menuBackground->setActive(true);
    auto& header = s.screen<UiRefsMenuHeader>();
    header.Coins = 1250;
    header.ShowCoins = true;
    header.setIsShown(true);
    header.refresh();
    auto& list = s.screen<UiRefsEvents>();
    list.ShowLoading(false, {});
    list.dailyParticipateText = "Ride for <sprite=1> <color=#F4D020FF>500</color>";
    list.weeklyParticipateText = "Ride for <sprite=1> <color=#F4D020FF>3 000</color>";
    // Every place is filled with the same sample id, so that the list is checked at its fullest;
    // only the two current events get an end text below.
    for (auto& place : list.places) {
        place.shown = true;
        place.eventUniqueId = "d20261223";
    }
    list.places[UiRefsEvents::CurrentDaily].endText = "Ends in 13:59";
    list.places[UiRefsEvents::CurrentWeekly].endText = "Ends in 4 days 13:59";
    list.setIsShown(true);
    list.refresh();
}

void showEventDetails(testing::ScreenScene& s) {
    auto& details = s.screen<UiRefsEventDetails>();
    // Starts without a loading line. "event-details-local-data" puts one on this same screen, and
    // it would otherwise still be there at the next size.
    details.ShowLoading(false, {});
    details.title = "Daily event";
    details.endText = "Ends in 13:59";
    details.running = true;
    details.hasHighscores = true;
    // Indexed by the place in details.top, so it needs at least as many entries as top has. The
    // two dashes stand for places nobody has taken.
    const char* names[] = {"Mira Lindqv..", "Kai", "Rider 3", "Wolfgang Am..", "Rider 5", "Rider 6",
                           "Rider 7",       "-",   "-"};
    for (size_t i = 0; i < details.top.size(); ++i) {
        details.top[i].name = names[i];
        // The first seven places get a time, 31.27 to 37.27; the rest get a dash like their names.
        details.top[i].time = i < 7 ? std::to_string(31 + i) + ".27" : "-";
    }
    details.prizes = {"<sprite=1> 500", "<sprite=1> 400", "<sprite=1> 300"};
    // Agrees with the table above: fourth place is i = 3, whose time is 31 + 3 = 34 and ".27", the
    // same as yourTime.
    details.rank = 4;
    details.yourTime = "34.27";
    details.yourReward = "<sprite=1> 400";
    details.setIsShown(true);
    details.refresh();
}

void showAccount(testing::ScreenScene& s) {
    showMenu(s, true);
    auto& account = s.screen<UiRefsManageAccountOverlay>();
    // Statistics, a typed name and the refusal of that name all at once, so the overlay is checked
    // with its optional lines filled.
    account.ShowStats = true;
    account.Sessions = 128;
    account.Days = 42;
    account.Crashes = 1377;
    account.setNameInput("Mira Lindqvist");
    account.loadingText = "This name is taken already";
    account.setIsShown(true);
    account.refresh();
}

void showNewsletter(testing::ScreenScene& s) {
    showMenu(s, true);
    auto& newsletter = s.screen<UiRefsNewsletterOverlay>();
    // The error line is filled in from the start, since the form needs the most room with it.
    newsletter.errorText = "Please enter a valid e-mail address";
    newsletter.setIsShown(true);
    newsletter.refresh();
}

// The table passes at most one of start, paused and ended as true; with all three false the ride
// is simply running. The flags are set every time, so an overlay of the previous arrangement does
// not stay on.
void showWatch(testing::ScreenScene& s, bool start, bool paused, bool ended) {
    auto& watch = s.screen<UiRefsWatch>();
    watch.localize = s.localize();
    watch.ShowStartOverlay = start;
    watch.ShowPauseOverlay = paused;
    watch.ShowEndOverlay = ended;
    // At the end the time equals TimeTotal; in the other states it is part-way, 12.5 s of 71.234
    // s.
    watch.Time = ended ? 71.234f : 12.5f;
    watch.TimeTotal = 71.234f;
    watch.DriverName = "Mira Lindqvist";
    watch.RideCount = start ? 10 : 1;
    watch.setIsShown(true);
    watch.refresh();
}

// The bike store on a bike: owned with some upgrades (one part full), for sale, or unlocking by
// itself with the player part-way there.
void showStore(testing::ScreenScene& s, int bikeNr) {
    // prepare() merges only the levels into the new player, so the bikes are added here. This must
    // come before GetBike(), whose result is used without a null check.
    Catalogue::mergeBikes(s.player);
    // Bike 1 gets these values whichever bikeNr is shown, so the player owns a partly upgraded
    // bike in the other two arrangements as well.
    PlayerBike* owned = s.player.GetBike(1);
    owned->u0 = 20;
    owned->u1 = 7;
    owned->u3 = 19;
    auto& store = s.screen<UiRefsStoreBikes>();
    store.Bike = s.player.GetBike(bikeNr);
    store.Coins = 12500;
    store.Stars = 47;
    store.Wins = 0;
    store.BeatenGhosts = 41;
    store.DaysPlayed = 2;
    store.DaysPlayedInARowMax = 2;
    store.WatchedAds = 9;
    store.ShowRewardedVideoAds = true;
    store.ShowContinueButton = true;
    store.ShowFreeUpgradeBtnNr = 2;
    store.setIsShown(true);
    store.refresh();
    // ScreenScene fixes a frame at 1/60 s, so this is half a second of game time, whatever the
    // speed of the machine.
    s.runFrames(30);  // the list glides to the bike and comes to rest
}

// The hat store over the menu, on the widest hat with the longest name, for sale or worn.
void showHatStore(testing::ScreenScene& s, bool worn) {
    showMenu(s, true);
    // Loaded on the first call and kept for the whole run, as this function runs for each size and
    // language. If loading fails, ASSERT_NE leaves only this function: the test is marked failed
    // and goes on with the menu alone.
    static const auto hats = loadHatCatalogue(testing::assetsFolder());
    ASSERT_NE(hats, nullptr);
    auto& store = s.screen<UiRefsStoreDecorations>();
    const PlayerDecorationInfos::Info& hat = *hats->GetDecoInfo(PlayerDecoration::BeachHat);
    store.model = hat.sprite;
    // Set by key instead of being taken from the info like the sprite, so the widest picture and
    // the longest name can be checked together.
    store.nameKey = "hatMongolianHat";
    store.price = 12500;
    store.Coins = 1234567;
    store.ShowRewardedVideoAds = true;
    // Buying and wearing exclude each other here: the hat is either for sale or on the player's
    // head.
    store.ShowBuyBtn = !worn;
    store.ShowEquipped = worn;
    store.ShowPrevBtn = store.ShowNextBtn = true;
    store.setIsShown(true);
    store.refresh(0.0f);
}

void showOutOfCoins(testing::ScreenScene& s) {
    showMenu(s, true);
    auto& dialog = s.screen<UiRefsDialogOutOfCoins>();
    dialog.rewardedAdAvailable = true;
    // Show() takes the place of setIsShown() and refresh() here, so the field before it has to be
    // set first.
    dialog.Show(150);
}

// The support desk: its main part with the line of a sent request, or the request form with
// the line of a refused entry.
void showSupport(testing::ScreenScene& s, bool form) {
    showMenu(s, true);
    auto& desk = s.screen<UiRefsBugReportCtn>();
    // The two parts take turns: exactly one is on. The message line below stays on for both, with
    // a text to suit each.
    desk.ShowMain = !form;
    desk.ShowSupportRequest = form;
    desk.ShowLoading = true;
    desk.loadingText = form ? "Please tell us a little more (at least 10 letters)."
                            : "Sent. Your request id: vq20123456789abcdef0123456789abcdef";
    desk.setIsShown(true);
    desk.refresh();
}

// An entry here is all it takes to have an arrangement checked and pictured. The first one must
// stay a plain menu: TheCheckSeesTheArrangementItChecks takes kCompositions[0] and moves one of
// its buttons onto the sound button.
const Composition kCompositions[] = {
    {"menu-new-player", [](testing::ScreenScene& s) { showMenu(s, false); }},
    {"menu-progressed", [](testing::ScreenScene& s) { showMenu(s, true); }},
    {"menu-every-entry",
     [](testing::ScreenScene& s) {
         // Every feature of the later parts open at once: the entries must still fit.
         showMenu(s, true);
         // Switches on what showMenu() has just cleared, so both screens need another refresh()
         // after it.
         auto& menu = s.screen<UiRefsMainMenu>();
         menu.ShowRewardedVideoAds = menu.ShowPlayerProfile = menu.ShowBugReportBtn = true;
         menu.ShowSocialBtns = menu.ShowControlsBtn = menu.ShowNewsletterBtn = true;
         menu.ShowBehindTheScenesBtn = menu.ShowBehindTheScenesNewHint = true;
         menu.ShowBikeShopIntro = menu.ShowEventsIntro = true;
         menu.PlayerName = "Rider Nine";
         menu.refresh();
         auto& header = s.screen<UiRefsMenuHeader>();
         header.ShowStoreBikeBtn = header.ShowStoreDecoBtn = true;
         header.refresh();
     }},
    {"singleplayer",
     [](testing::ScreenScene& s) {
         // Opens all 30 levels of region 1 and four of region 2, and leaves level 4 of region 2
         // selected.
         s.progress(2, 4);
         showList<UiRefsSingleplayer>(s);
     },
     true},
    {"singleplayer-locked-region",
     [](testing::ScreenScene& s) {
         // Opens region 1 to its last level and leaves region 2 locked; the list is then scrolled
         // to the first level of region 2 to bring the locked part into view.
         s.progress(1, 30);
         auto& list = showList<UiRefsSingleplayer>(s);
         list.List->scrollToElement(*list.levelButton(2, 1)->getComponent<engine::RectTransform>(),
                                    true);
         list.refresh();
     },
     true},
    {"level-details",
     [](testing::ScreenScene& s) {
         s.progress(1, 9);
         s.player.selectedLevelNr(5);
         showDetails(showList<UiRefsSingleplayer>(s));
     }},
    {"crazy-levels",
     [](testing::ScreenScene& s) {
         // Set before the list is shown, and each time anew, because prepare() has replaced the
         // player.
         s.player.crazyLevelsAvailable = true;
         showList<UiRefsCrazyLevels>(s);
     }},
    {"crazy-level-details",
     [](testing::ScreenScene& s) {
         s.player.crazyLevelsAvailable = true;
         s.player.selectedCrazyRegionNr = 1;
         s.player.selectedCrazyLevelNr = 3;
         showDetails(showList<UiRefsCrazyLevels>(s));
     }},
    {"loading", [](testing::ScreenScene& s) { s.screen<UiRefsLoading>().setIsShown(true); }},
    {"terms", [](testing::ScreenScene& s) { s.screen<UiRefsDialogTerms>().setIsShown(true); }},
    {"dialog",
     [](testing::ScreenScene& s) {
         auto& d = s.screen<UiRefsDialog>();
         DialogData data;
         data.Id = "store-rating";
         data.ShowNoBtn = true;
         data.Text = s.texts.Localize("rateDialog");
         data.YesText = s.texts.Localize("rateDialogYes");
         data.NoText = s.texts.Localize("rateDialogNo");
         d.SetData(data);
         d.setIsShown(true);
     }},
    {"short-message",
     [](testing::ScreenScene& s) {
         showMenu(s, false);
         s.screen<UiRefsShortMessageOverlay>().ShowMessage(
             "Recording is null, falling back to local data.", true, 3.0f);
     }},
    {"hand-posture",
     [](testing::ScreenScene& s) { s.screen<UiRefsHandPostureHint>().setIsShown(true); }},
    {"level-details-competition", [](testing::ScreenScene& s) { showOnlineDetails(s, false); }},
    {"level-details-global-top", [](testing::ScreenScene& s) { showOnlineDetails(s, true); }},
    {"events", showEvents},
    {"account", showAccount},
    {"newsletter", showNewsletter},
    {"watch-start", [](testing::ScreenScene& s) { showWatch(s, true, false, false); }},
    {"watch-running", [](testing::ScreenScene& s) { showWatch(s, false, false, false); }},
    {"watch-paused", [](testing::ScreenScene& s) { showWatch(s, false, true, false); }},
    {"watch-end", [](testing::ScreenScene& s) { showWatch(s, false, false, true); }},
    {"commercial-break",
     [](testing::ScreenScene& s) {
         showMenu(s, true);
         auto& dialog = s.screen<UiRefsInterstitialAd>();
         dialog.localize = s.localize();
         dialog.SecondsLeft = 4.2f;
         dialog.setIsShown(true);
         dialog.refresh();
     }},
    {"house-ad",
     [](testing::ScreenScene& s) {
         auto& card = s.screen<UiRefsHouseAd>();
         card.localize = s.localize();
         card.CardKind = 2;
         card.CardText = s.texts.Localize("houseAdEvents");
         card.SecondsLeft = 3.4f;
         card.setIsShown(true);
         card.refresh();
     }},
    {"out-of-coins", showOutOfCoins},
    {"support", [](testing::ScreenScene& s) { showSupport(s, false); }},
    {"support-request", [](testing::ScreenScene& s) { showSupport(s, true); }},
    {"store-bike-owned", [](testing::ScreenScene& s) { showStore(s, 1); }},
    {"store-bike-for-sale", [](testing::ScreenScene& s) { showStore(s, 4); }, true},
    {"store-bike-requirements", [](testing::ScreenScene& s) { showStore(s, 2); }, true},
    {"event-details",
     [](testing::ScreenScene& s) {
         showEvents(s);
         showEventDetails(s);
     }},
    // The leader's ride could not be had: the reason and the start without it.
    {"event-details-local-data",
     [](testing::ScreenScene& s) {
         showEvents(s);
         showEventDetails(s);
         auto& details = s.screen<UiRefsEventDetails>();
         // Comes after showEventDetails(), which switches the loading line off.
         details.ShowLoading(true, "ERROR: the service did not answer in time (408)");
         details.refresh();
     }},
    {"hat-store", [](testing::ScreenScene& s) { showHatStore(s, false); }},
    {"hat-store-worn", [](testing::ScreenScene& s) { showHatStore(s, true); }},
};

// Brings a used scene back to a common start and shows one arrangement. Only visibility and the
// player are reset; fields of the screens are left to the show functions. The levels are merged in
// before show() because progress() uses the regions it looks up without a null check.
void prepare(testing::ScreenScene& s, const Composition& c) {
    s.hideAll();
    s.player = PlayerData();
    Catalogue::mergeLevels(s.player);
    // The backdrop is switched separately, as hideAll() goes through the UiRefs screens only.
    // Arrangements that want it turn it on again.
    if (s.scene.menuBackground != nullptr) {
        s.scene.menuBackground->setActive(false);
    }
    c.show(s);
}

// The tables of assets/loc the screens are checked with.
const char* const kLanguages[] = {"en", "de"};

// One problem per line, each with a line break before it, so the list can follow a message
// directly; no problems give an empty string.
std::string describe(const std::vector<engine::LayoutProblem>& problems) {
    std::string out;
    for (const auto& p : problems) out += "\n  " + p.describe();
    return out;
}

class ScreenLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // This renderer only measures text and draws nothing, so a tiny picture will do. If it
        // cannot be made, the fatal failure in SetUp() keeps the test body from running.
        measurer_ = engine::SdlRenderer::createHeadless(64, 64, {}, &error);
        ASSERT_TRUE(measurer_) << error;
    }
    // Owns what the check options hold as a bare pointer; as a member it outlives each test body
    // that uses them.
    std::unique_ptr<engine::SdlRenderer> measurer_;
};

TEST_F(ScreenLayoutTest, EveryScreenFitsWithoutOverlapOrCutOffAtEveryScreenShape) {
    const engine::LayoutCheckOptions options = testing::screenCheckOptions(measurer_.get());
    // German texts run longest: every screen fits them too.
    for (const char* language : kLanguages) {
        // One scene per language serves all arrangements and sizes, which is why prepare() runs
        // before each check.
        testing::ScreenScene s;
        s.useLanguage(language);
        for (const Composition& c : kCompositions) {
            for (const ScreenSize size : kSizes) {
                // Shown at the size it is checked at: a list comes to rest for its own view.
                s.scene.canvas->setScreenSize(size.width, size.height);
                // Laid out before prepare(), so that a list scrolling to its selection in show()
                // already works with the view of this size.
                engine::layoutCanvas(*s.scene.canvas);
                prepare(s, c);
                // A copy for each check, so that the exception for a scrolled list does not leak
                // into the next arrangement.
                engine::LayoutCheckOptions these = options;
                these.firstListItems = !c.scrolledIn;
                const auto problems =
                    engine::checkLayout(*s.scene.canvas, size.width, size.height, these);
                EXPECT_TRUE(problems.empty()) << c.name << " (" << language << ") at " << size.width
                                              << "x" << size.height << describe(problems);
            }
        }
    }
}

TEST_F(ScreenLayoutTest, TheCheckSeesTheArrangementItChecks) {
    // Guards the test above against passing on screens hidden under something left showing:
    // a button moved onto another in the arrangement is found.
    testing::ScreenScene s;
    prepare(s, kCompositions[0]);
    auto* quit = s.world.findByName("RightBtns")->getComponent<engine::RectTransform>();
    // Equal anchors and a pivot at zero tie the group to one corner of its parent, so the offset
    // below is a fixed distance from there.
    quit->anchorMin = quit->anchorMax = {0, 0};
    quit->pivot = {0, 0};
    quit->anchoredPosition = {40, 40};  // onto the sound button
    const auto problems = engine::checkLayout(*s.scene.canvas, 1280, 720);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(describe(problems).find("SoundBtn"), std::string::npos) << describe(problems);
}

TEST_F(ScreenLayoutTest, ScreensNoCompositionShowsAreCheckedOnTheirOwn) {
    // Screens added by later work (the in-game screen and its panels, the stores) are covered
    // here until they get their own arrangement above.
    for (const char* language : kLanguages) {
        testing::ScreenScene s;
        s.useLanguage(language);
        // Names of game objects, not of types. Whatever is missing here is shown alone with the
        // fields it happens to have, so a new screen is checked without anyone adding it.
        const std::set<std::string> covered = {
            "MainMenu", "MenuHeader", "Singleplayer", "CrazyLevels", "Loading", "DialogTerms",
            "Dialog", "ShortMessage", "HandPosture", "LevelDetails", "Region1", "Region2",
            "Region3", "Events", "EventDetails", "ManageAccount", "Newsletter", "OutOfCoins",
            "BugReport", "Watch", "InterstitialAd", "HouseAd",
            // Their states, with the drive buttons fitted to the screen: tests/game/settings.
            "Controls"};
        const engine::LayoutCheckOptions options = testing::screenCheckOptions(measurer_.get());
        for (UiRefs* screen : s.world.findObjectsOfType<UiRefs>(true)) {
            const std::string& name = screen->engine::Component::gameObject().name();
            // The level buttons are UiRefs themselves, so the search finds them too; they are
            // parts of the lists, not screens.
            if (covered.count(name) || name == "LevelBtn" || name == "CrazyLevelBtn") {
                continue;
            }
            for (const ScreenSize size : kSizes) {
                s.hideAll();
                screen->localize = s.localize();
                screen->setIsShown(true);
                const auto problems =
                    engine::checkLayout(*s.scene.canvas, size.width, size.height, options);
                EXPECT_TRUE(problems.empty()) << name << " (" << language << ") at " << size.width
                                              << "x" << size.height << describe(problems);
            }
        }
    }
}

TEST_F(ScreenLayoutTest, TheBootSceneFitsAtEveryScreenShape) {
    testing::ScreenScene s;
    ASSERT_NE(s.library->load("Boot"), nullptr) << s.library->lastError();
    // The boot scene is loaded into the world that already holds the main scene, so its canvas has
    // to be picked out by name.
    engine::Canvas* boot = nullptr;
    for (engine::Canvas* c : s.world.findObjectsOfType<engine::Canvas>()) {
        if (c->gameObject().name() == "Boot") {
            boot = c;
        }
    }
    ASSERT_NE(boot, nullptr);
    const engine::LayoutCheckOptions options = testing::screenCheckOptions(measurer_.get());
    for (const ScreenSize size : kSizes) {
        const auto problems = engine::checkLayout(*boot, size.width, size.height, options);
        EXPECT_TRUE(problems.empty()) << size.width << "x" << size.height << describe(problems);
    }
}

// Not a check: with TRELVEX_UI_SHOTS=<folder> it writes every arrangement at every size as a
// PNG there, for looking at the screens.
TEST_F(ScreenLayoutTest, ScreenshotsWhenAskedFor) {
    const char* folder = std::getenv("TRELVEX_UI_SHOTS");
    if (folder == nullptr || *folder == '\0') {
        GTEST_SKIP() << "set TRELVEX_UI_SHOTS to a folder to get the pictures";
    }
    std::filesystem::create_directories(folder);
    // Optional: limits the pictures to the arrangement with exactly this name, so "hat-store" does
    // not bring "hat-store-worn" along.
    const char* only = std::getenv("TRELVEX_UI_SHOTS_ONLY");
    for (const char* language : kLanguages) {
        for (const ScreenSize size : kSizes) {
            // The renderer has a fixed size, so each size gets its own scene, renderer and render
            // system.
            testing::ScreenScene s;
            s.useLanguage(language);
            auto renderer = engine::SdlRenderer::createHeadless(size.width, size.height);
            ASSERT_TRUE(renderer);
            engine::RenderSystem render(s.world, *renderer);
            for (const Composition& c : kCompositions) {
                if (only != nullptr && std::string(only) != c.name) {
                    continue;
                }
                prepare(s, c);
                // English files carry no language: "events-1280x720.png" beside
                // "events-de-1280x720.png".
                const std::string suffix =
                    std::string(language) == "en" ? "" : std::string("-") + language;
                const std::string file = std::string(folder) + "/" + c.name + suffix + "-" +
                                         std::to_string(size.width) + "x" +
                                         std::to_string(size.height) + ".png";
                // Asked for before the frame is drawn; the result is read after present(). It must
                // be there and be empty, as any text in it counts as a failure.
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
