// The controller's side of the menu screens: finding and wiring them, the warm-up at start,
// the fields it sets every frame, and showing and hiding them.
#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdProvider.h"
#include "game/core/Config.h"
#include "game/core/LevelResults.h"
#include "game/core/Main.h"
#include "game/core/MainScene.h"
#include "game/core/UiRefsDialog.h"
#include "game/data/LevelIds.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataInitialDataCache.h"
#include "game/input/MainControls.h"
#include "game/ui/UiRefsCrazyLevels.h"
#include "game/ui/UiRefsDialogTerms.h"
#include "game/ui/UiRefsHandPostureHint.h"
#include "game/ui/UiRefsHouseAd.h"
#include "game/ui/UiRefsInterstitialAd.h"
#include "game/ui/UiRefsLoading.h"
#include "game/ui/UiRefsMainMenu.h"
#include "game/ui/UiRefsMenuHeader.h"
#include "game/ui/UiRefsShortMessageOverlay.h"
#include "game/ui/UiRefsSingleplayer.h"
#include "game/ui/UiRefsSingleplayerLevelBtn.h"
#include "game/ui/UiRefsSingleplayerLevelDetails.h"
#include "game/ui/UiRefsStoreDecorations.h"
#include "game/ui/UiRefsWatch.h"

namespace Trelvex {

namespace {

// The cached global best of a level, in seconds (the service sends milliseconds).
std::optional<float> globalBestTime(const PlayerDataInitialDataCache& cache,
                                    std::string_view levelId) {
    const OrderedJson* record = cache.GetGlobalHighscoreForLevel(levelId);
    // A missing record, a missing key and a value that is no number all give nullopt instead of 0
    // seconds, so that updateLeaderMarks can leave the leadership unknown.
    if (record == nullptr || !record->contains("time") || !(*record)["time"].is_number()) {
        return std::nullopt;
    }
    // Dividing by a float keeps the fraction: 61250 becomes 61.25 seconds.
    return (*record)["time"].get<float>() / 1000.0f;
}

// The driver name in the same cached record. It is empty both when there is no record and when its
// name is not a string, so a caller cannot tell the two apart.
std::string globalBestDriver(const PlayerDataInitialDataCache& cache, std::string_view levelId) {
    const OrderedJson* record = cache.GetGlobalHighscoreForLevel(levelId);
    if (record == nullptr || !record->contains("drivername") ||
        !(*record)["drivername"].is_string()) {
        return {};
    }
    return (*record)["drivername"].get<std::string>();
}

}  // namespace

// Fills the screen handles first, because the callbacks installed further down are set through
// them. The lookups go by type and include hidden screens; a screen that is not in the world
// leaves its handle empty, which is why the users of these handles test them before use.
void Main::wireScreens() {
    engine::World& w = world();
    screens_.mainMenu.reset(w.findObjectOfType<UiRefsMainMenu>(true));
    screens_.header.reset(w.findObjectOfType<UiRefsMenuHeader>(true));
    screens_.singleplayer.reset(w.findObjectOfType<UiRefsSingleplayer>(true));
    screens_.crazyLevels.reset(w.findObjectOfType<UiRefsCrazyLevels>(true));
    screens_.terms.reset(w.findObjectOfType<UiRefsDialogTerms>(true));
    screens_.loading.reset(w.findObjectOfType<UiRefsLoading>(true));
    screens_.shortMessage.reset(w.findObjectOfType<UiRefsShortMessageOverlay>(true));
    screens_.handPosture.reset(w.findObjectOfType<UiRefsHandPostureHint>(true));
    watchScreen_.reset(w.findObjectOfType<UiRefsWatch>(true));
    breakScreen_.reset(w.findObjectOfType<UiRefsInterstitialAd>(true));
    houseAdScreen_.reset(w.findObjectOfType<UiRefsHouseAd>(true));
    hatStore_.reset(w.findObjectOfType<UiRefsStoreDecorations>(true));
    if (engine::GameObject* background = w.findByName("MenuBackground", true)) {
        screens_.menuBackground.reset(background);
    }
    // This loop goes by the base type, so it also reaches screens that have no handle above. The
    // hooks capture the controller and the screens borrow its delayed executions by raw pointer,
    // so the controller has to outlive any use a screen makes of them.
    for (UiRefs* screen : w.findObjectsOfType<UiRefs>(true)) {
        screen->localize = [this](std::string_view key) { return Localize(key); };
        screen->delayedExecutions = delayed_.get();
        screen->onPushToBackButtonStack = [this](std::string_view name) {
            onPushToBackButtonStack(name);
        };
        screen->onPopFromBackButtonStack = [this] { onPopFromBackButtonStack(); };
    }
    if (UiRefsMainMenu* menu = screens_.mainMenu.get()) {
        menu->OnMainMenuShown = [this] { mainMenuShownJustNow = true; };
    }
    // The casts bring both lists to their common base; casting a null pointer gives null again,
    // hence the test inside the loop.
    for (UiRefsLevelList* list : {static_cast<UiRefsLevelList*>(screens_.singleplayer.get()),
                                  static_cast<UiRefsLevelList*>(screens_.crazyLevels.get())}) {
        if (list != nullptr) {
            list->onLevelDetailsVisibilityChanged = [this, list](bool shown) {
                // One flag serves both lists, so it holds whatever the list that reported last
                // said.
                levelDetailsShown_ = shown;
                if (shown && list->LevelDetails) {
                    openLevelDetailsOnline(*list->LevelDetails);
                }
            };
        }
    }
    wireSettingsScreens();
    wireStore();
    if (UiRefsSingleplayer* sp = screens_.singleplayer.get()) {
        sp->onAutoSelectedLevel = [this](int region, int level) {
            // The data is fetched when the callback runs and not captured, because the object can
            // be replaced while the screens stay wired (see onSendSupportRequestFixGetReponse).
            if (PlayerData* data = playerData()) {
                data->selectedRegionNr(region);
                data->selectedLevelNr(level);
            }
        };
    }
}

// Needs the handle that wireScreens fills. The callbacks are set before the last step,
// ShowIfNotAccepted, so that they are in place once the dialog can be on screen.
void Main::wireTermsDialog() {
    UiRefsDialogTerms* terms = screens_.terms.get();
    if (terms == nullptr) {
        return;
    }
    engine::Preferences* prefs = setup_.preferences;
    // Without preferences the terms count as not accepted, and accepting them is then not
    // remembered. The callbacks keep the raw pointer, so the preferences must live as long as the
    // dialog can call them.
    terms->isTermsAccepted = [prefs] {
        return prefs != nullptr && prefs->getInt("terms-accepted", 0) > 0;
    };
    terms->onAccepted = [this, prefs] {
        if (prefs != nullptr) {
            prefs->setInt("terms-accepted", 1);  // written through at once
        }
        // The terms ask for no consent to personalised adverts.
        ads().SetPersonalisedAdsConsent(false);
    };
    terms->onOpenLink = [this](const std::string& id) {
        const ConfigSettings& s = setup_.settings;
        // The last branch is a temporary, so the whole choice yields a string value whose lifetime
        // the reference extends to the end of the callback. An unknown id gives an empty link.
        const std::string& url = id == "analytics" ? s.TERMS_URL
                                 : id == "privacy" ? s.PRIVACY_URL
                                 : id == "code"    ? s.CODE_OF_CONDUCT_URL
                                                   : std::string();
        openLink(url);
    };
    terms->ShowIfNotAccepted();
}

// Has to run after wireTermsDialog, whose last step may bring up the dialog that is hidden here.
void Main::skipTermsForDeveloperEntry() {
    // A developer entry rides at once. The terms are not accepted by it: the next ordinary
    // start asks the player again, so nothing is written.
    if (UiRefsDialogTerms* terms = screens_.terms.get(); terms != nullptr && startRideOnMenu_) {
        terms->setIsShown(false);
    }
}

void Main::warmUpScreens(bool show) {
    // Each screen lays itself out once before it is used; the main menu comes in later.
    for (UiRefs* screen : {static_cast<UiRefs*>(screens_.mainMenu.get()),
                           static_cast<UiRefs*>(screens_.header.get()),
                           static_cast<UiRefs*>(screens_.singleplayer.get()),
                           static_cast<UiRefs*>(screens_.crazyLevels.get()),
                           static_cast<UiRefs*>(screens_.shortMessage.get())}) {
        if (screen == nullptr) {
            continue;
        }
        // Warm-up without the animations and the back-button stack.
        auto push = std::move(screen->onPushToBackButtonStack);
        // The two hooks and the delayed executions are parked in locals for the length of one
        // setIsShown call. Any early exit added between here and the lines that put them back
        // would leave the screen cut off from the back button and from its delayed work.
        auto pop = std::move(screen->onPopFromBackButtonStack);
        DelayedExecutions* delayed = screen->delayedExecutions;
        screen->delayedExecutions = nullptr;
        screen->setIsShown(show);
        screen->delayedExecutions = delayed;
        screen->onPushToBackButtonStack = std::move(push);
        screen->onPopFromBackButtonStack = std::move(pop);
    }
}

// Changes nothing when the menu, the event system or the menu's default button is missing; the
// current selection then stays as it is.
void Main::selectDefaultMenuButton() {
    if (UiRefsMainMenu* menu = screens_.mainMenu.get(); menu != nullptr && events_) {
        if (engine::GameObject* first = menu->defaultSelected.get()) {
            events_->setSelected(first);
        }
    }
}

// The screens keep a plain pointer to the player's data and do not own it. Whenever the data
// object is replaced this must run again, as it does after a repaired save game is loaded, or the
// lists would go on reading the old object. Null is handed on as null.
void Main::handDataToScreens() {
    const PlayerData* data = playerData();
    if (UiRefsSingleplayer* sp = screens_.singleplayer.get()) {
        sp->playerData = data;
    }
    if (UiRefsCrazyLevels* crazy = screens_.crazyLevels.get()) {
        crazy->playerData = data;
    }
}

void Main::showMenuScreens() {
    if (UiRefsMenuHeader* header = screens_.header.get()) {
        header->setIsShown(true);
    }
    if (UiRefsMainMenu* menu = screens_.mainMenu.get()) {
        menu->setIsShown(true);
    }
    // A dialog that came up during the start keeps the keys and the controller.
    if (const UiRefsDialog* dialog = dialogScreen();
        dialog != nullptr && dialog->isShown() && events_ && dialog->defaultSelected) {
        // Comes after the header and the menu are shown, so that the dialog's selection wins over
        // one made while they came up.
        events_->setSelected(dialog->defaultSelected.get());
    }
}

// Switches between the four menu screens: each is given the result of a comparison, so the same
// call shows the requested one and hides the others. The header is not touched here;
// showMenuScreens and updateMenuScreensOnEnter bring it up.
void Main::openMenuScreen(MenuScreen screen) {
    if (engine::GameObject* background = screens_.menuBackground.get()) {
        background->setActive(true);
    }
    // The hint is for the ride it was shown before, never for the menu.
    if (UiRefsHandPostureHint* hint = screens_.handPosture.get()) {
        hint->setIsShown(false);
    }
    UiRefsMainMenu* menu = screens_.mainMenu.get();
    UiRefsSingleplayer* sp = screens_.singleplayer.get();
    UiRefsCrazyLevels* crazy = screens_.crazyLevels.get();
    if (menu != nullptr) {
        // The main menu stands in when the world has no events screen. Asking for Events then
        // shows the main menu instead of a bare background.
        menu->setIsShown(screen == MenuScreen::Main ||
                         (screen == MenuScreen::Events && eventsScreen() == nullptr));
    }
    showEventsScreen(screen == MenuScreen::Events);
    if (screen == MenuScreen::Events) {
        // Runs on each opening of the events, also when the main menu stands in for their screen.
        serverGetEvents();
    }
    if (sp != nullptr) {
        sp->setIsShown(screen == MenuScreen::SinglePlayer);
    }
    if (crazy != nullptr) {
        crazy->setIsShown(screen == MenuScreen::CrazyLevels);
    }
}

// Sets the values that are settled once on entering the menu; updateMenuScreens refreshes the
// others. screenToShowOnMenuEnter must already hold the screen about to open, because the header's
// stars depend on it.
void Main::updateMenuScreensOnEnter() {
    const int total = unlockedLevelsTotal();
    if (UiRefsMenuHeader* header = screens_.header.get()) {
        header->ShowStars = headerShowsStars(screenToShowOnMenuEnter);
        header->ShowCoins = showCoins();
        header->setIsShown(true);
    }
    if (UiRefsMainMenu* menu = screens_.mainMenu.get()) {
        // Strictly more than three: with 3 unlocked levels the shop stays hidden, with 4 it
        // appears. headerShowsStars and the header's store button use the same limit.
        menu->ShowBikeShop = total > 3;
        menu->TotalUnlockedLevels = total;
    }
}

bool Main::headerShowsStars(MenuScreen screen) const {
    switch (screen) {
        case MenuScreen::SinglePlayer:
            return true;
        case MenuScreen::CrazyLevels:
            return false;
        case MenuScreen::Main:
        case MenuScreen::Events:
            // The main menu and the events leave the switch for the shared test below, so they
            // show stars from the fourth unlocked level on. The two level lists have fixed answers
            // whatever the total.
            break;
    }
    return unlockedLevelsTotal() > 3;
}

bool Main::showCoins() const {
    // The comparison is strict, so a total equal to the constant does not show the coins yet.
    return unlockedLevelsTotal() > Config::SHOW_COINS_AFTER_LEVEL;
}

void Main::updateMenuScreens() {
    PlayerData* data = playerData();
    // Without player data the screens simply keep the values they were last given.
    if (data == nullptr) {
        return;
    }
    const int total = unlockedLevelsTotal();
    if (UiRefsMainMenu* menu = screens_.mainMenu.get()) {
        menu->BikeNr = data->sbi;
        menu->PlayerName = data->clientPlayerName.value_or("");
        // The profile depends on the id and not on the name: a player with an id but no name gets
        // the profile with an empty name.
        menu->ShowPlayerProfile = data->clientUniqueId.has_value();
        menu->ShowNewsletterBtn = competitionOffered() && !data->newsletterDone;
        menu->ShowBugReportBtn = IsOnline;
        menu->IsSoundOn = data->soundOn;
        menu->ShowBehindTheScenesNewHint = !data->hintBehindTheScenesShown;
        // Sharing is offered once the player has something to share; this game has no
        // social login to connect.
        menu->ShowSocialBtns = total > 1;
        // Where the game cannot end itself (a browser tab), there is no quit.
        menu->ShowQuitBtn = static_cast<bool>(setup_.quit);
        menu->ShowFacebookConnect = false;
        // The entries open up in steps. With a total of 4 the sharing buttons and the bike store
        // are offered, but the crazy levels wait for a total of 6.
        menu->ShowCrazyLevels = total > 5;
        menu->ShowEvents = eventsOffered();
        menu->Pre50User = data->pre50User;
        menu->ShowRewardedVideoAds = coinAdvertOffered();
    }
    if (UiRefsMenuHeader* header = screens_.header.get()) {
        header->Stars = data->collectedStars();
        header->Coins = data->coins;
        header->ShowStoreBikeBtn = total > 3;
    }
    // The bike store is refreshed only while it is open; the hat store's update is called
    // regardless.
    if (storeBikesShown()) {
        updateStoreScreen();
    }
    updateHatStore();
    if (UiRefsSingleplayer* sp = screens_.singleplayer.get()) {
        sp->PlayerUsesTouch = lastInputWasTouch();
    }
    updateLeaderMarks();
}

// Marks on the visible level list where the player holds the global best and where they have lost
// it. As it is called from the regular menu update, it leaves early unless a list is on screen and
// the cached highscores are there. Should both lists be visible, the career list is the one
// marked.
void Main::updateLeaderMarks() {
    PlayerData* data = playerData();
    const bool career = screens_.singleplayer && screens_.singleplayer->isShown();
    const bool crazy = screens_.crazyLevels && screens_.crazyLevels->isShown();
    if (data == nullptr || (!career && !crazy) || !_initialDataCache) {
        return;
    }
    UiRefsLevelList* list = career ? static_cast<UiRefsLevelList*>(screens_.singleplayer.get())
                                   : static_cast<UiRefsLevelList*>(screens_.crazyLevels.get());
    const PlayerLevel::Type type = career ? PlayerLevel::Type::Career : PlayerLevel::Type::Crazy;
    for (int region = 1; region <= 3; ++region) {
        for (int level = 1; level <= (career ? 30 : 10); ++level) {
            // Career levels are numbered on across the regions, 30 to each, and end at 67. Region
            // 3, level 7 gives 2 * 30 + 7 = 67 and is kept; level 8 gives 68 and is skipped.
            if (career && (region - 1) * 30 + level > 67) {
                continue;
            }
            const std::string id = getRecordingId(type, region, level).value_or("");
            const Recording* own = data->GetRecording(id);
            UiRefsSingleplayerLevelBtn* button = list->levelButton(region, level);
            // A level the player has no recording for, or that has no button, is passed over; such
            // a button keeps the marks it already has.
            if (own == nullptr || button == nullptr) {
                continue;
            }
            const auto best = globalBestTime(*_initialDataCache, id);
            // The small margin absorbs rounding from turning milliseconds into seconds, so an
            // equal time still counts as leading. With a global best of 61.25, an own time of
            // 61.25 leads and 61.30 does not. Without a global best the mark stays unset, which is
            // not the same as false.
            button->PlayerIsGlobalLeader =
                best ? std::optional<bool>(*best + 0.0001f >= own->time) : std::nullopt;
            // The older cache tells who led before. The player has to have a name for the
            // comparison to be made.
            const bool wasLeader =
                _oldInitialDataCache && data->clientPlayerName &&
                globalBestDriver(*_oldInitialDataCache, id) == *data->clientPlayerName;
            // Lost leadership needs proof on both sides: the older cache names the player, and the
            // current best is known and faster. An unknown best does not count as a loss.
            button->PlayerWasLeader = wasLeader && button->PlayerIsGlobalLeader.has_value() &&
                                      !*button->PlayerIsGlobalLeader;
        }
    }
}

// The counterpart of openMenuScreen for leaving the menu. It also closes the events and both
// stores, which have their own closing calls, and takes the header down, so the header must be
// shown again on the way back.
void Main::hideMenuScreens() {
    showEventsScreen(false);
    openHatStore(false);
    closeStoreBikes();
    for (UiRefs* screen : {static_cast<UiRefs*>(screens_.mainMenu.get()),
                           static_cast<UiRefs*>(screens_.header.get()),
                           static_cast<UiRefs*>(screens_.singleplayer.get()),
                           static_cast<UiRefs*>(screens_.crazyLevels.get())}) {
        if (screen != nullptr) {
            screen->setIsShown(false);
        }
    }
    if (engine::GameObject* background = screens_.menuBackground.get()) {
        background->setActive(false);
    }
}

void Main::markFeatureOnMainMenu(std::string_view introId) {
    // The player stays where the introduction found them (the next level's details, perhaps);
    // the new feature's entry on the main menu stands out until it is used.
    if (UiRefsMainMenu* menu = screens_.mainMenu.get()) {
        // Each flag is only ever switched on here. A second introduction therefore adds its mark
        // without wiping the first, and an id that matches none of the three changes nothing.
        menu->ShowBikeShopIntro = menu->ShowBikeShopIntro || introId == "bikeShopIntro";
        menu->ShowCrazyLevelsIntro = menu->ShowCrazyLevelsIntro || introId == "crazyLevelsIntro";
        menu->ShowEventsIntro = menu->ShowEventsIntro || introId == "eventsIntro";
    }
}

bool Main::levelSelectionShown() const {
    return (screens_.singleplayer && screens_.singleplayer->isShown()) ||
           (screens_.crazyLevels && screens_.crazyLevels->isShown());
}

void Main::showLoadingScreen(bool shown) {
    if (UiRefsLoading* loading = screens_.loading.get()) {
        loading->setIsShown(shown);
    }
}

bool Main::lastInputWasTouch() const {
    // A pointer counts as touch as well, so the single-player screen treats both alike. Without
    // controls the answer is false.
    return controls_ && (controls_->devices().lastUsed() == InputDevice::Touch ||
                         controls_->devices().lastUsed() == InputDevice::Pointer);
}

void Main::ShowShortMessage(const std::string& text, float seconds, bool isError) {
    shortMessage_ = text;
    // The earlier timer has to go first. If one message of 5 seconds came at second 0 and another
    // at second 3, the first timer would clear the new text at second 5 instead of second 8.
    world().scheduler().cancel(shortMessageTask_);
    // Unscaled time lets the text expire on schedule even while the game's own time is slowed or
    // stopped.
    shortMessageTask_ = world().scheduler().delay(
        seconds, [this] { shortMessage_.clear(); }, engine::TimeBase::Unscaled, this);
    if (UiRefsShortMessageOverlay* overlay = screens_.shortMessage.get()) {
        overlay->setIsShown(true);
        // The overlay is given the duration itself; the timer above clears only the controller's
        // copy of the text.
        overlay->ShowMessage(text, isError, seconds);
    }
}

}  // namespace Trelvex
