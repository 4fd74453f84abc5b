// The buttons of the menu screens: main menu, level lists, level details, the hand-posture
// hint, sound and quit.
#include "engine/audio/Mixer.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "game/ads/AdProvider.h"
#include "game/core/LevelResults.h"
#include "game/core/Main.h"
#include "game/data/LevelIds.h"
#include "game/data/PlayerData.h"
#include "game/input/MainControls.h"
#include "game/ui/UiRefsCrazyLevels.h"
#include "game/ui/UiRefsHandPostureHint.h"
#include "game/ui/UiRefsLoading.h"
#include "game/ui/UiRefsMainMenu.h"
#include "game/ui/UiRefsMenuHeader.h"
#include "game/ui/UiRefsSingleplayer.h"
#include "game/ui/UiRefsSingleplayerLevelBtn.h"
#include "game/ui/UiRefsSingleplayerLevelDetails.h"

namespace Trelvex {

// Turns the names of menu buttons into screen changes and into the player's chosen level. A press
// switches between the main menu and the two level lists, toggles sound or asks to quit; a release
// picks a level, opens or closes its details and starts the ride. Both handlers return true once a
// name is theirs, even when nothing could be done, and false for a name they don't know. They
// share the player data's selection, which the details panel and the ride's start read back. After
// a finished level, continueToLevelDetails leaves a request that openDetailsOnMenuEnter uses up.
bool Main::handleMenuButtonPress(std::string_view name) {
    UiRefsMainMenu* menu = screens_.mainMenu.get();
    UiRefsMenuHeader* header = screens_.header.get();
    UiRefsSingleplayer* sp = screens_.singleplayer.get();
    UiRefsCrazyLevels* crazy = screens_.crazyLevels.get();
    if (name == "SingleplayerBtn") {
        // Checked before the main menu is hidden: otherwise a missing list would leave the player
        // with neither screen.
        if (sp == nullptr) {
            reportMissingScreen("Singleplayer");
            return true;
        }
        if (menu != nullptr)
            menu->setIsShown(false);
        if (sp != nullptr)
            sp->setIsShown(true);
        if (header != nullptr)
            header->ShowStars = headerShowsStars(MenuScreen::SinglePlayer);
        screenToShowOnMenuEnter = MenuScreen::SinglePlayer;
        // Changed in memory only; the choice of a level in handleMenuButtonRelease saves it.
        if (PlayerData* data = playerData())
            data->selectedLevelType = PlayerLevel::Type::Career;
        return true;
    }
    if (name == "CrazyLevelsBtn") {
        if (crazy == nullptr) {
            reportMissingScreen("CrazyLevels");
            return true;
        }
        if (menu != nullptr) {
            menu->setIsShown(false);
            // Seen now: the mark that pointed the player here has done its work.
            menu->ShowCrazyLevelsIntro = false;
        }
        if (crazy != nullptr)
            crazy->setIsShown(true);
        if (header != nullptr)
            header->ShowStars = headerShowsStars(MenuScreen::CrazyLevels);
        screenToShowOnMenuEnter = MenuScreen::CrazyLevels;
        if (PlayerData* data = playerData()) {
            data->selectedLevelType = PlayerLevel::Type::Crazy;
            // showFeatureIntros tests this same flag, so a player who opens the list before the
            // introduction was queued no longer gets it.
            data->crazyLevelsShownAtLeastOnce = true;
        }
        return true;
    }
    if (name == "SinglePlayerBackBtn" || name == "CrazyLevelsBackBtn") {
        UiRefsLevelList* list = name == "SinglePlayerBackBtn"
                                    ? static_cast<UiRefsLevelList*>(sp)
                                    : static_cast<UiRefsLevelList*>(crazy);
        // A back press for a list that isn't up changes nothing, so it can't bring the main menu
        // up over another screen.
        if (list != nullptr && list->isShown()) {
            list->setIsShown(false);
            if (menu != nullptr)
                menu->setIsShown(true);
            if (header != nullptr)
                header->ShowStars = headerShowsStars(MenuScreen::Main);
            screenToShowOnMenuEnter = MenuScreen::Main;
        }
        return true;
    }
    if (name == "SoundBtn") {
        if (PlayerData* data = playerData()) {
            data->soundOn = !data->soundOn;
            ads().SetSoundEnabled(data->soundOn);
            savePlayerData();
        }
        // Outside the check above, so the volume is applied even without player data, when nothing
        // was toggled.
        applyMasterVolume();
        return true;
    }
    if (name == "QuitGameBtn") {
        askToQuit();  // a slip of the finger must not end the game
        return true;
    }
    return false;
}

// The caller sets selectedLevelType first: the recording is looked up by that type together with
// the region and level passed in, so a stale type would show the name from another level. Without
// player data the panel stays closed.
void Main::openLevelDetails(UiRefsLevelList& list, int region, int level) {
    const PlayerData* data = playerData();
    if (data == nullptr) {
        return;
    }
    list.ShowLevelDetails(true);
    if (UiRefsSingleplayerLevelDetails* details = list.LevelDetails.get()) {
        const Recording* own =
            data->GetRecording(getRecordingId(data->selectedLevelType, region, level).value_or(""));
        // Written even when there is no recording, so that the name from a level opened earlier
        // doesn't stay on the panel.
        details->BestLocalPlayerName =
            own != nullptr ? own->playerName.value_or("") : std::string();
        // Normal needs both a client id and a connection; lacking either one gives Reduced.
        details->uiCtnState = !data->clientUniqueId || !IsOnline
                                  ? UiRefsSingleplayerLevelDetails::UiCtnState::Reduced
                                  : UiRefsSingleplayerLevelDetails::UiCtnState::Normal;
    }
}

// Only records which list to show and that details are wanted; the panel itself needs a list on
// screen, so openDetailsOnMenuEnter opens it later.
void Main::continueToLevelDetails() {
    const PlayerData* data = playerData();
    if (data == nullptr) {
        return;
    }
    // The finish has moved the selection on to the level that comes next.
    screenToShowOnMenuEnter = data->selectedLevelType == PlayerLevel::Type::Crazy
                                  ? MenuScreen::CrazyLevels
                                  : MenuScreen::SinglePlayer;
    openDetailsOnMenuEnter_ = true;
}

void Main::openDetailsOnMenuEnter() {
    if (!openDetailsOnMenuEnter_) {
        return;
    }
    // Cleared before the checks below, so a request counts once: if no list is up or the level is
    // locked, it is dropped and can't open a panel on some later menu entry.
    openDetailsOnMenuEnter_ = false;
    UiRefsLevelList* list = shownLevelList();
    const PlayerData* data = playerData();
    if (list == nullptr || data == nullptr) {
        return;
    }
    const bool crazy = data->selectedLevelType == PlayerLevel::Type::Crazy;
    // Career and crazy levels keep separate selections. With sr 2 and sl 4, a career player gets
    // region 2, level 4, whatever the crazy pair holds.
    const int region = crazy ? data->selectedCrazyRegionNr : data->sr;
    const int level = crazy ? data->selectedCrazyLevelNr : data->sl;
    const PlayerLevel* chosen = data->GetLevel(region, level, data->selectedLevelType);
    if (chosen == nullptr || chosen->l) {
        return;  // nothing open to ride: the list alone
    }
    openLevelDetails(*list, region, level);
}

// Null means that neither list is up, which callers take as a reason to do nothing. The career
// list is asked first and would win if both were shown.
UiRefsLevelList* Main::shownLevelList() const {
    if (screens_.singleplayer && screens_.singleplayer->isShown()) {
        return screens_.singleplayer.get();
    }
    if (screens_.crazyLevels && screens_.crazyLevels->isShown()) {
        return screens_.crazyLevels.get();
    }
    return nullptr;
}

bool Main::handleMenuButtonRelease(std::string_view name, engine::GameObject* target) {
    // The first handler to accept the name ends the chain, so a name claimed here never reaches
    // the branches below.
    if (onlineTabButton(name) || handleEventButton(name, target) || handleAccountButton(name) ||
        handleNewsletterButton(name) || handleSupportButton(name)) {
        return true;
    }
    PlayerData* data = playerData();
    if (name == "LevelBtn" || name == "CrazyLevelBtn") {
        // The region and level come from the clicked object's component, not from the name, so a
        // release without a target selects nothing.
        auto* button =
            target != nullptr ? target->getComponent<UiRefsSingleplayerLevelBtn>() : nullptr;
        UiRefsLevelList* list = shownLevelList();
        if (button == nullptr || button->Locked || data == nullptr || list == nullptr) {
            return true;  // a locked level does nothing
        }
        if (list->isListDragged()) {
            return true;  // a swipe through the list that began on a level chooses nothing
        }
        if (name == "LevelBtn") {
            data->selectedLevelType = PlayerLevel::Type::Career;
            data->selectedRegionNr(button->Region);
            data->selectedLevelNr(button->Level);
        } else {
            data->selectedLevelType = PlayerLevel::Type::Crazy;
            data->selectedCrazyRegionNr = button->Region;
            data->selectedCrazyLevelNr = button->Level;
        }
        // The type and numbers are stored by now; openLevelDetails reads the type back from the
        // player data.
        savePlayerData();
        openLevelDetails(*list, button->Region, button->Level);
        return true;
    }
    if (name == "LevelDetailsBackBtn") {
        if (UiRefsLevelList* list = shownLevelList()) {
            list->ShowLevelDetails(false);
        }
        return true;
    }
    if (name == "SinglePlayerStartLevelBtn") {
        if (data == nullptr || (!shownLevelList() && !levelDetailsShown_)) {
            return true;
        }
        // Counted before the test below, so the session's first start sees 1. On a first run,
        // region 1 level 3 then brings up the hint; level 4, or a second start, does not.
        ++data->levelLoadsInThisSession;
        // On the very first run, the first rides teach how to hold the phone.
        const bool firstRides = FirstStart && data->levelLoadsInThisSession == 1 &&
                                data->selectedLevelType == PlayerLevel::Type::Career &&
                                data->sr == 1 && data->sl <= 3;
        hideMenuScreens();
        if (firstRides && screens_.handPosture) {
            // A player who has touched the screen learns how to hold the phone; one at a
            // keyboard learns the keys, as they are bound now.
            screens_.handPosture->ShowKeys(controls().devices().touchSeen() ? std::string()
                                                                            : drivingKeysText());
            // While the hint is up, a tap doesn't count as the start of the ride; the OK button
            // below takes it down.
            screens_.handPosture->setIsShown(true);
        }
        if (UiRefsLoading* loading = screens_.loading.get()) {
            loading->HideSlowlyNextTime = true;
        }
        showLoadingScreen(true);
        // Set ahead of the state change, so that it already holds while ChangeStateTo runs.
        resetCalledFromMenu = true;
        ChangeStateTo(State::Reset);
        return true;
    }
    if (name == "HandpostureOkBtn") {
        if (screens_.handPosture) {
            // Closes the hint and no more: the ride still waits for its own first tap.
            screens_.handPosture->setIsShown(false);
        }
        return true;
    }
    return false;
}

}  // namespace Trelvex
