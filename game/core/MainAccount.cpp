// The account overlay (the player's numbers and the change of the driver name) and the
// newsletter sign-up.
#include "common/SafeText.h"
#include "engine/scene/World.h"
#include "game/core/Main.h"
#include "game/core/MainScreenLookup.h"
#include "game/data/PlayerData.h"
#include "game/server/ReplyOutcome.h"
#include "game/server/ReplyRecords.h"
#include "game/server/Server.h"
#include "game/ui/UiRefsManageAccountOverlay.h"
#include "game/ui/UiRefsNewsletterOverlay.h"
#include "game/util/Localize.h"

namespace Trelvex {

namespace {
// Scheduling and cancelling share this name, so a new message can find and drop the timer of the
// one before it.
constexpr const char* kAccountMessageTask = "account-message";
// The name input takes at most this many characters.
constexpr size_t kNameInputLimit = 127;
}  // namespace

UiRefsManageAccountOverlay* Main::accountOverlay() const {
    return screenOnce(screens_.account);
}

// Returns true when the press was used up here. Back and the name change count only while the
// overlay is shown; pressed while it is hidden they return false, as an unknown name does.
bool Main::handleAccountButton(std::string_view name) {
    UiRefsManageAccountOverlay* overlay = accountOverlay();
    if (overlay == nullptr) {
        return false;
    }
    if (name == "MainMenuManageAccountBtn") {
        overlay->setIsShown(true);
        loadAccountInfo();
        return true;
    }
    if (name == "ManageAccountBackBtn" && overlay->isShown()) {
        overlay->setIsShown(false);
        return true;
    }
    if (name == "ChangeNameBtn" && overlay->isShown()) {
        changeAccountName();
        return true;
    }
    return false;
}

// A time of zero leaves the text up until another call replaces it, and an empty text clears the
// line. The old timer is cancelled even when no new one is set, or it would wipe the newer
// message: with 4 seconds set at second 0 and 3 seconds set at second 2, the text goes at second
// 5, not at 4.
void Main::showAccountMessage(std::string text, float hideAfterSeconds) {
    UiRefsManageAccountOverlay* overlay = accountOverlay();
    if (overlay == nullptr) {
        return;
    }
    overlay->loadingText = std::move(text);
    delayed().CancelDelayedExecution({kAccountMessageTask});
    if (hideAfterSeconds > 0.0f) {
        delayed().ExecuteDelayed(
            this,
            [this] {
                // Looked up again when the timer fires, because the overlay found at scheduling
                // time may be gone by then.
                if (UiRefsManageAccountOverlay* shown = accountOverlay()) {
                    shown->loadingText.clear();
                }
            },
            hideAfterSeconds, kAccountMessageTask, true);
    }
}

// Fills the overlay from the local player data; no request is sent. Offline, the numbers are
// hidden behind a message without a timer, and the name input keeps what it held.
void Main::loadAccountInfo() {
    UiRefsManageAccountOverlay* overlay = accountOverlay();
    PlayerData* data = playerData();
    if (overlay == nullptr || data == nullptr) {
        return;
    }
    if (!IsOnline) {
        overlay->ShowStats = false;
        showAccountMessage(Localize("notAvailableIfOffline"), 0.0f);
        return;
    }
    // Removes what an earlier visit left, such as the offline message, which never expires by
    // itself.
    showAccountMessage({}, 0.0f);
    overlay->ShowStats = true;
    overlay->Sessions = data->bootups;
    overlay->Days = data->daysPlayed;
    overlay->Crashes = data->crashes;
    overlay->setNameInput(data->clientPlayerName.value_or(""));
}

// Checks the typed name and sends it. The stored name is left alone here and changes in
// onServerDriverChangeNameResponse, once the service has accepted it.
void Main::changeAccountName() {
    UiRefsManageAccountOverlay* overlay = accountOverlay();
    PlayerData* data = playerData();
    if (overlay == nullptr || data == nullptr) {
        return;
    }
    // What draws nothing is never part of a name; the length is the service's to refuse.
    const std::string name = SafeText::clean(overlay->nameInputText(), kNameInputLimit);
    // Characters, not bytes: three accented letters are a name.
    if (SafeText::codePointCount(name) <= 2) {
        // The count is taken after cleaning: two characters left over stop here, three go on.
        showAccountMessage(Localize("invalidDrivername"), 4.0f);
        return;
    }
    if (!server_) {
        showAccountMessage(Localize("notAvailableIfOffline"), 4.0f);
        return;
    }
    // No timer, since the reply can take any time; the reply handler replaces or clears this text.
    showAccountMessage(Localize("loading"), 0.0f);
    server_->DriverChangeName(data->clientUniqueId.value_or(""), name,
                              [this](Server::Request& request, Server::Response& response) {
                                  onServerDriverChangeNameResponse(request, response);
                              });
}

// Sorts the reply into three ends: the request failed, the service gave no usable name, or the
// name was accepted. Player data is written in the last case alone.
void Main::onServerDriverChangeNameResponse(Server::Request& request, Server::Response& response) {
    PlayerData* data = playerData();
    if (data == nullptr) {
        return;
    }
    const Server::ReplyOutcome outcome = Server::outcomeOf(request, response);
    // Data is read from a successful reply only. Otherwise the pointer stays null, so the test
    // further down catches a refusal and a reply without data together.
    const auto* reply = outcome == Server::ReplyOutcome::Success
                            ? response.dataAs<Server::DriverChangeNameData>()
                            : nullptr;
    if (outcome == Server::ReplyOutcome::Failed) {
        showAccountMessage(formatText(Localize("genericError"), {Server::toString(request.Error)}),
                           4.0f);
        return;
    }
    if (reply == nullptr || reply->drivername.empty()) {
        // One code has a text of its own; the others are put into the general error text as they
        // came.
        const std::string code = response.Error.value_or("");
        showAccountMessage(code == "drivernameAlreadyTaken"
                               ? Localize("drivernameAlreadyTaken")
                               : formatText(Localize("genericError"), {code}),
                           3.0f);
        return;
    }
    // The service's spelling is kept, not the typed one, so the game shows the name as it was
    // registered.
    data->clientPlayerName = reply->drivername;
    // Recordings carry their own copy of the name, so they are renamed before the save and both
    // reach the file together.
    for (Recording& recording : data->recordings) {
        recording.playerName = reply->drivername;
    }
    savePlayerData();
    if (UiRefsManageAccountOverlay* overlay = accountOverlay()) {
        overlay->setNameInput(reply->drivername);
    }
    // Takes away the loading text, which has no timer.
    showAccountMessage({}, 0.0f);
    ScheduleAlertDialog(formatText(Localize("DialogNameChanged"), {reply->drivername}),
                        Localize("awesome"), "name-changed-success");
}

}  // namespace Trelvex

namespace Trelvex {

// --- the newsletter ---

UiRefsNewsletterOverlay* Main::newsletterOverlay() const {
    return screenOnce(screens_.newsletter);
}

// Opening resets the form, No closes it and Yes sends the address. Yes and No are ignored while
// the overlay is hidden.
bool Main::handleNewsletterButton(std::string_view name) {
    UiRefsNewsletterOverlay* overlay = newsletterOverlay();
    if (overlay == nullptr) {
        return false;
    }
    if (name == "NewsletterBtn") {
        overlay->errorText.clear();
        overlay->showSuccess = false;
        overlay->yesEnabled = true;
        overlay->setIsShown(true);
        return true;
    }
    if (name == "NewsletterNoBtn" && overlay->isShown()) {
        overlay->setIsShown(false);
        return true;
    }
    if (name != "NewsletterYesBtn" || !overlay->isShown()) {
        return false;
    }
    overlay->refresh();  // the field's latest text
    // Blocks a second request while one is under way. Each failing path enables the button again;
    // after a success it stays off until the overlay is opened anew.
    overlay->yesEnabled = false;
    overlay->errorText.clear();
    overlay->showSuccess = false;
    if (PlayerData* data = playerData()) {
        data->newsletterDone = true;  // saved with the next save
    }
    // Only the length is tested here: two characters are refused, three are sent. A short address
    // is reported first, even when there is no server either.
    const bool shortEmail = SafeText::codePointCount(overlay->Email) < 3;
    if (shortEmail || !server_) {
        overlay->errorText =
            Localize(shortEmail ? "bugReportSupportErrorEmail" : "notAvailableIfOffline");
        overlay->yesEnabled = true;
        return true;
    }
    server_->NewsletterNew(
        overlay->Email, "Google Play Store",
        [this](Server::Request& request, Server::Response& response) {
            UiRefsNewsletterOverlay* shown = newsletterOverlay();
            if (shown == nullptr) {
                return;
            }
            if (Server::outcomeOf(request, response) == Server::ReplyOutcome::Success) {
                shown->showSuccess = true;
                return;
            }
            // The service's own message comes first; the general error text stands in when it sent
            // none.
            shown->errorText = response.ErrorMessage.value_or(Server::errorText(response));
            shown->yesEnabled = true;
        });
    return true;
}

}  // namespace Trelvex
