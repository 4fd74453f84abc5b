// The support desk: a support request that carries the save game, and fetching the save that
// support repaired, which then replaces the player's data.
#include <string>

#include "common/SafeText.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "game/core/Config.h"
#include "game/core/Main.h"
#include "game/core/MainScreenLookup.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataTransfer.h"
#include "game/data/SaveFiles.h"
#include "game/server/ReplyOutcome.h"
#include "game/server/ReplyRecords.h"
#include "game/server/Server.h"
#include "game/ui/UiRefsBugReportCtn.h"
#include "game/util/Localize.h"

namespace Trelvex {

namespace {

// One task name for all timers that take a result off the screen, so that starting or cancelling
// one always concerns the latest result.
constexpr const char* kResultTask = "bugreport-result";
constexpr float kErrorSeconds = 4.0f;
constexpr float kSentSeconds = 5.0f;
constexpr float kFixAppliedSeconds = 4.0f;
constexpr float kBackToMenuSeconds = 4.0f;
// The first length that passes: 2 characters are refused, 3 are accepted.
constexpr size_t kShortestEmail = 3;
// Here the limit itself is still refused: 9 characters are too few, 10 are accepted. The two
// checks in sendSupportRequest therefore use different comparisons.
constexpr size_t kLongestRefusedDetails = 9;

// Sets all three parts together, so that none is left over from the step before. The main part and
// the loading part may be on at the same time.
void showParts(UiRefsBugReportCtn& overlay, bool main, bool loading, bool request) {
    overlay.ShowMain = main;
    overlay.ShowLoading = loading;
    overlay.ShowSupportRequest = request;
}

// Every "vq2" removed, when the entered id carries the prefix at all; else nothing.
std::string enteredSupportId(std::string entered) {
    const std::string prefix(UiRefsBugReportCtn::SUPPORT_ID_PREFIX);
    if (entered.find(prefix) == std::string::npos) {
        return {};
    }
    // Searches from the start again after each removal, so a prefix that only forms when the text
    // closes up is caught too: "vvq2q2" becomes "vq2" and then nothing.
    for (size_t at = entered.find(prefix); at != std::string::npos; at = entered.find(prefix)) {
        entered.erase(at, prefix.size());
    }
    return entered;
}

}  // namespace

UiRefsBugReportCtn* Main::supportOverlay() const {
    // The first successful lookup is kept in the handle; while the overlay is not found, each call
    // searches again.
    return screenOnce(screens_.support);
}

// Returns true when the press belonged to the support desk, and false so that the caller can try
// it elsewhere. Only the opening button works while the overlay is hidden.
bool Main::handleSupportButton(std::string_view name) {
    UiRefsBugReportCtn* overlay = supportOverlay();
    if (overlay == nullptr) {
        return false;
    }
    if (name == "BugReportBtn") {
        // A timer left from an earlier visit would otherwise switch off the loading part in the
        // middle of a new request.
        delayed().CancelDelayedExecution({kResultTask});
        overlay->clearInputs();
        overlay->loadingText = Localize("loading");
        showParts(*overlay, true, false, false);
        overlay->setIsShown(true);
        return true;
    }
    if (!overlay->isShown()) {
        return false;
    }
    if (name == "BugReportMainBackBtn") {
        showParts(*overlay, false, false, false);
        overlay->setIsShown(false);
    } else if (name == "BugReportSupportRequestBtn") {
        showParts(*overlay, false, false, true);
    } else if (name == "BugReportSupportRequestBackBtn") {
        showParts(*overlay, true, false, false);
    } else if (name == "BugReportSendSupportRequestBtn") {
        // The loading part goes up before the call, because the call may fail at once and then
        // replaces the loading text with an error and brings the form back.
        showParts(*overlay, true, true, false);
        sendSupportRequest(overlay->email(), overlay->description());
    } else if (name == "BugReportCheckForBugfixBtn") {
        showParts(*overlay, true, true, false);
        sendSupportRequestFixGet(overlay->supportRequestId());
    } else {
        return false;
    }
    return true;
}

void Main::showSupportResult(std::string text, float seconds) {
    UiRefsBugReportCtn* overlay = supportOverlay();
    if (overlay == nullptr) {
        return;
    }
    // Results have no part of their own: the text takes the place of the loading text until the
    // timer resets it.
    overlay->loadingText = std::move(text);
    overlay->ShowLoading = true;
    hideSupportResultLater(seconds);
}

void Main::showSupportError(std::string_view code) {
    if (UiRefsBugReportCtn* overlay = supportOverlay()) {
        overlay->ShowError(code);
        hideSupportResultLater(kErrorSeconds);
    }
}

void Main::hideSupportResultLater(float seconds) {
    // Restarting the timer gives the newest message its full time. An error of 4 seconds at second
    // 0 followed by a result of 5 seconds at second 3 is hidden at second 8, not at second 4.
    delayed().CancelDelayedExecution({kResultTask});
    delayed().ExecuteDelayed(
        this,
        [this] {
            if (UiRefsBugReportCtn* overlay = supportOverlay()) {
                overlay->ShowLoading = false;
                // Put back so that the next request does not start with the old result as its
                // loading text.
                overlay->loadingText = Localize("loading");
            }
        },
        seconds, kResultTask, true);
}

void Main::sendSupportRequest(const std::string& email, const std::string& text) {
    UiRefsBugReportCtn* overlay = supportOverlay();
    PlayerData* data = playerData();
    if (overlay == nullptr || data == nullptr) {
        return;
    }
    // Returns to the request form but leaves the loading part alone, so the message just shown
    // stays up until its timer ends. The overlay is looked up afresh because this also runs when
    // the reply arrives.
    const auto backToForm = [this] {
        if (UiRefsBugReportCtn* shown = supportOverlay()) {
            shown->ShowMain = false;
            shown->ShowSupportRequest = true;
        }
    };
    std::string saveGame;
    try {
        // The save game is packed before the input is checked, so a failure here is reported even
        // when the address is invalid too.
        saveGame = GetPlayerDataBase64(*data);
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("The save game could not be packed: ") + e.what());
        showSupportError("saveGame");
        backToForm();
        return;
    }
    // Counted in characters, as the player sees them, not in bytes.
    const bool shortEmail = SafeText::codePointCount(email) < kShortestEmail;
    if (shortEmail || SafeText::codePointCount(text) <= kLongestRefusedDetails) {
        // When both entries are too short, only the address is reported.
        showSupportError(shortEmail ? "invalidEmail" : "invalidDetails");
        backToForm();
        return;
    }
    if (!server_) {
        showSupportResult(Localize("notAvailableIfOffline"), kErrorSeconds);
        backToForm();
        return;
    }
    delayed().CancelDelayedExecution({kResultTask});
    overlay->loadingText = Localize("loading");
    const engine::DeviceInfo device = engine::currentDeviceInfo();
    // On any outcome but success the player is taken back to the form. The inputs are cleared only
    // when the desk is opened, not here, so they can be sent again.
    server_->SupportRequestNew(
        email, text, device.model, saveGame, std::string(Config::VERSION()), device.operatingSystem,
        [this, backToForm](Server::Request& request, Server::Response& response) {
            onSendSupportRequestReponse(request, response);
            if (Server::outcomeOf(request, response) != Server::ReplyOutcome::Success) {
                backToForm();
            }
        });
}

void Main::onSendSupportRequestReponse(Server::Request& request, Server::Response& response) {
    const auto* reply = Server::outcomeOf(request, response) == Server::ReplyOutcome::Success
                            ? response.dataAs<Server::SupportRequestNewData>()
                            : nullptr;
    // Covers a failed request as well as a successful one that yields no data of the expected
    // type.
    if (reply == nullptr) {
        showSupportError(Server::errorText(response));
        return;
    }
    showSupportResult(
        formatText(Localize("bugReportSupportSuccessText"),
                   {std::string(UiRefsBugReportCtn::SUPPORT_ID_PREFIX) + reply->supportRequestId}),
        kSentSeconds);
}

void Main::sendSupportRequestFixGet(const std::string& requestId) {
    UiRefsBugReportCtn* overlay = supportOverlay();
    if (overlay == nullptr) {
        return;
    }
    const std::string id = enteredSupportId(requestId);
    // An entry without the prefix ends here too, without a request to the server.
    if (id.empty()) {
        showSupportError("noFixAvailable");
        return;
    }
    if (!server_) {
        showSupportResult(Localize("notAvailableIfOffline"), kErrorSeconds);
        return;
    }
    delayed().CancelDelayedExecution({kResultTask});
    overlay->loadingText = Localize("loading");
    server_->SupportRequestFixGet(id, [this](Server::Request& request, Server::Response& response) {
        onSendSupportRequestFixGetReponse(request, response);
    });
}

void Main::onSendSupportRequestFixGetReponse(Server::Request& request, Server::Response& response) {
    const auto* reply = Server::outcomeOf(request, response) == Server::ReplyOutcome::Success
                            ? response.dataAs<Server::SupportRequestFixGetData>()
                            : nullptr;
    if (reply == nullptr) {
        showSupportError(Server::errorText(response));
        return;
    }
    // The data is swapped only where nothing holds on to it: on the menu, with the desk still
    // open. A ride started meanwhile keeps the data it runs on; the player can fetch again.
    UiRefsBugReportCtn* overlay = supportOverlay();
    if (overlay == nullptr || !overlay->isShown() || State_ != State::Menu || !saves_ ||
        !recordingSteps_) {
        engine::Log::warning("A repaired save game arrived after the support desk was left");
        return;
    }
    // A reply that is no save game is the service's fault, not the player's: it must neither
    // touch the data in use nor end the game with the fatal dialog of a broken save.
    if (const std::string why = checkPlayerDataBase64(reply->saveGame); !why.empty()) {
        engine::Log::warning("The repaired save game was refused: " + why);
        showSupportError("invalidSaveGame");
        return;
    }
    showSupportResult(Localize("bugReportFixDownloadSuccessText"), kFixAppliedSeconds);
    // The callback passes the new data to the level lists and wires the level run again, since
    // both were set up with the object that is being replaced.
    const bool replaced = SetPlayerDataBase64(reply->saveGame, playerData_, *recordingSteps_,
                                              *saves_, [this](PlayerData&) {
                                                  handDataToScreens();
                                                  wireLevelRun();
                                              });
    if (!replaced) {
        // Without a swap the desk stays open and no return to the menu is scheduled.
        return;
    }
    // The delay equals the time the success text is shown, so the desk closes as the text runs
    // out. This task has its own name, so cancelling the result timer does not stop it.
    delayed().ExecuteDelayed(
        this,
        [this] {
            if (UiRefsBugReportCtn* shown = supportOverlay()) {
                shown->setIsShown(false);
            }
            // A ride may have begun during the wait. The desk is closed in either case, but the
            // main menu is opened only if the game is still in the menu.
            if (State_ == State::Menu) {
                openMenuScreen(MenuScreen::Main);
            }
        },
        kBackToMenuSeconds, "bugreport-back-to-menu", true);
}

}  // namespace Trelvex
