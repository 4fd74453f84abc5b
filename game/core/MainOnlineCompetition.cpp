// The online tabs of the level details: the time competition (faster riders proposed by the
// service, one of them downloaded and raced as the ghost for coins) and the global top list.
#include <ctime>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "game/ads/AdProvider.h"
#include "game/core/LevelResults.h"
#include "game/core/Main.h"
#include "game/core/MainOnlineState.h"
#include "game/data/LevelIds.h"
#include "game/data/PlayerData.h"
#include "game/server/ReplyOutcome.h"
#include "game/server/ReplyRecords.h"
#include "game/server/Server.h"
#include "game/server/ServerHighscoreCache.h"
#include "game/ui/UiRefsLevelList.h"
#include "game/ui/UiRefsSingleplayerLevelDetails.h"
#include "game/util/Localize.h"

namespace Trelvex {

namespace {

constexpr const char* kOffline = "Error: you are offline!";
// A level best this far above the one-star time asks the service for riders near the star
// time instead, so that a beginner is not shown only riders out of reach.
constexpr float kBestTimeFarAboveStar = 30.0f;

// Puts the service's error code behind the text: "Download failed" with the code "busy" becomes
// "Download failed (busy)". A reply without a code would leave empty parentheses, so this is used
// where the service refused a request, not where a download merely failed.
std::string withCode(const std::string& text, const Server::Response& response) {
    return text + " (" + response.Error.value_or("") + ")";
}

// "yyyy-MM-dd H:mm" in local time.
std::string localTimeText(int64_t unixMillis) {
    // The division drops the milliseconds: 90,999 ms count as 90 s, so the text is never ahead of
    // the given moment for times after 1970.
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d ", &local);
    // Hour and minute are put together by hand, because strftime's %H would pad the hour too. Five
    // past nine becomes "9:05", with the zero added for minutes below ten.
    return std::string(text) + std::to_string(local.tm_hour) + ":" +
           (local.tm_min < 10 ? "0" : "") + std::to_string(local.tm_min);
}

}  // namespace

// Gives the panel while the level list is up and its details are open, otherwise null. The list
// keeps ownership. Reply handlers call this again instead of capturing the pointer they had when
// the request went out, since the player may have closed the panel in the meantime; every caller
// has to check for null.
UiRefsSingleplayerLevelDetails* Main::shownLevelDetails() const {
    UiRefsLevelList* list = shownLevelList();
    if (list == nullptr || !levelDetailsShown_) {
        return nullptr;
    }
    return list->LevelDetails.get();
}

// The id of the level selected right now. The list requests carry a copy of it, and their replies
// are compared with a fresh call, so a list for a level the player has left is dropped. Empty when
// there is no player data or getRecordingId gives no id.
std::string Main::selectedRecordingIdOnline() const {
    PlayerData* data = playerData();
    if (data == nullptr) {
        return {};
    }
    const bool crazy = data->selectedLevelType == PlayerLevel::Type::Crazy;
    // Crazy levels keep a region and level number of their own, so both numbers must come from the
    // same side as the type; mixing them would name a different level.
    return getRecordingId(data->selectedLevelType,
                          crazy ? data->selectedCrazyRegionNr : data->selectedRegionNr(),
                          crazy ? data->selectedCrazyLevelNr : data->selectedLevelNr())
        .value_or("");
}

// All conditions must hold together: player data, an account id, a successful last ping and a
// configured service. The answer is a snapshot. openLevelDetailsOnline stores it in
// ShowCompetition, and the request methods check account and service again because things can
// change while the panel is open.
bool Main::competitionOffered() const {
    PlayerData* data = playerData();
    return data != nullptr && data->clientUniqueId && IsOnline && server_;
}

// Resets the panel for the level being opened, then enters the tab used last by going through
// onlineTabButton as if its button had been pressed. That call looks the panel up through
// shownLevelDetails, so levelDetailsShown_ has to be set before this runs, or no tab is entered.
void Main::openLevelDetailsOnline(UiRefsSingleplayerLevelDetails& details) {
    details.CoinRewardForWin = 0;
    // Must be set before the tab is chosen below: onlineTabButton ignores every name while
    // ShowCompetition is false.
    details.ShowCompetition = competitionOffered();
    details.uiCtnState = details.ShowCompetition
                             ? UiRefsSingleplayerLevelDetails::UiCtnState::Normal
                             : UiRefsSingleplayerLevelDetails::UiCtnState::Reduced;
    // Both tabs are emptied before a new list is requested, so that rows of the level opened
    // before do not stand under this one.
    details.timeCompetition.clear();
    details.globalTime.clear();
    if (!details.ShowCompetition) {
        // Offline the ride races the own best, without a word about competitions.
        _selectedHighscoreType = HighscoreType::TimeLocal;
        details.ShowStartLevelBtn = true;
        details.ShowLoadingRaceAgainst = false;
        details.SetRaceAgainstText({});
        if (PlayerData* data = playerData()) {
            // -1 means no opponent chosen. Chosen opponents are numbered from 0, matching their
            // place in the competition list.
            data->selectedOpponentDifficulty = -1;
        }
        return;
    }
    // A last choice of racing oneself also leads to the competition tab, which switches the type
    // to TimeCompetition and loads the list. After an event ride nothing is requested:
    // "TimeRaceInit" sets up a race against oneself and changes the type to TimeLocal, so the next
    // opening shows the competition again.
    switch (_selectedHighscoreType) {
        case HighscoreType::TimeLocal:
        case HighscoreType::TimeCompetition:
            onlineTabButton("TimeRaceBtn");
            break;
        case HighscoreType::TimeGlobal:
            onlineTabButton("GlobalTimeHighscoreBtn");
            break;
        case HighscoreType::Event:
        case HighscoreType::EventTop:
            onlineTabButton("TimeRaceInit");
            break;
    }
}

// Turns a button name into its action and tells whether the name was handled here. It is also
// called from code, by openLevelDetailsOnline and by the reply handlers, so that falling back to a
// race against oneself or preselecting a rider takes the same path as a press. False means an
// unknown name or no online panel.
bool Main::onlineTabButton(std::string_view name) {
    UiRefsSingleplayerLevelDetails* details = shownLevelDetails();
    // The tabs' buttons exist only on the panel, which is there only online.
    if (details == nullptr || !details->ShowCompetition) {
        return false;
    }
    if (name == "TimeRaceBtn") {
        showTimeCompetitionTab(*details);
        return true;
    }
    if (name == "TimeRaceSelect0Btn" || name == "TimeRaceSelect1Btn" ||
        name == "TimeRaceSelect2Btn") {
        // "TimeRaceSelect" has 14 characters, so index 14 is the digit: "TimeRaceSelect2Btn" gives
        // '2' - '0' = 2. The comparison above lets through just the three full names, which keeps
        // the index within 0 to 2.
        chooseOpponent(*details, name[14] - '0');
        return true;
    }
    if (name == "TimeRaceImproveBtn") {
        raceYourself(*details, "raceAgainstYourHighscore");
        return true;
    }
    if (name == "TimeRaceInit") {
        raceYourself(*details, "raceAgainstDescription");
        if (PlayerData* data = playerData()) {
            details->timeCompetition.ShowWatchAllHint = !data->hintWatchAllShown;
        }
        return true;
    }
    if (name == "GlobalTimeHighscoreBtn") {
        showGlobalTab(*details);
        return true;
    }
    if (name == "TimeRaceGlobalWatchAllBtn") {
        serverLoadTopGlobalTimeHighscoresWithData();
        return true;
    }
    static constexpr std::string_view kWatchOneButtons[] = {
        "TimeRaceGlobalWatch0Btn", "TimeRaceGlobalWatch1Btn", "TimeRaceGlobalWatch2Btn",
        "TimeRaceGlobalWatch3Btn", "TimeRaceGlobalWatch4Btn", "TimeRaceGlobalWatch5Btn",
        "TimeRaceGlobalWatch6Btn", "TimeRaceGlobalWatch7Btn", "TimeRaceGlobalWatch8Btn",
        "TimeRaceGlobalWatch9Btn"};
    // The position in the table is the index of the rider, so the names must stay in order from 0
    // to 9 and the loop bound must match the table's length.
    for (int i = 0; i < 10; ++i) {
        if (name == kWatchOneButtons[i]) {
            serverLoadGlobalTimeHighscoreWithData(i);
            return true;
        }
    }
    return false;
}

// Makes the player's own time the opponent: no rider selected, no coins to win, start button free.
// Besides the buttons, failed and refused downloads end here. Setting the type to TimeLocal and
// the difficulty to -1 also makes the reply handlers drop competition replies still on their way,
// so a late ghost cannot replace this choice. The info text of the list is left alone, which keeps
// an error message readable.
void Main::raceYourself(UiRefsSingleplayerLevelDetails& details, std::string_view raceAgainstKey) {
    _selectedHighscoreType = HighscoreType::TimeLocal;
    details.ShowStartLevelBtn = true;
    details.ShowLoadingRaceAgainst = false;
    details.SetRaceAgainstText(Localize(raceAgainstKey));
    details.timeCompetition.improveInteractable = false;
    details.timeCompetition.selected = -1;
    details.timeCompetition.improveText = Localize("raceYourselfBtnImprove");
    details.CoinRewardForWin = 0;
    if (PlayerData* data = playerData()) {
        data->selectedOpponentDifficulty = -1;
    }
}

void Main::showTimeCompetitionTab(UiRefsSingleplayerLevelDetails& details) {
    PlayerData* data = playerData();
    _selectedHighscoreType = HighscoreType::TimeCompetition;
    details.timeCompetition.shown = true;
    details.globalTime.shown = false;
    // With an account and a connection the start button stays hidden until an opponent's ride has
    // arrived or the player chooses to race themselves. Otherwise it is shown at once, since there
    // may be no ride to wait for.
    details.ShowStartLevelBtn = data == nullptr || !data->clientUniqueId || !IsOnline;
    details.SetRaceAgainstText(Localize("raceAgainstChooseAbove"));
    details.timeCompetition.improveText = Localize("raceYourselfBtnImprove");
    serverLoadTimeCompetitionHighscores(selectedRecordingIdOnline());
}

// First of two steps: this asks for the list of riders, and its reply handler picks the first of
// them, which requests that rider's ride. The old lines go before the request, so the tab shows
// the loading text and not another list meanwhile.
void Main::serverLoadTimeCompetitionHighscores(const std::string& levelIdAkaRecordingId) {
    UiRefsSingleplayerLevelDetails* details = shownLevelDetails();
    PlayerData* data = playerData();
    if (details == nullptr || data == nullptr) {
        return;
    }
    details->SetRaceAgainstText({});
    details->timeCompetition.lines.clear();
    details->timeCompetition.infoText = Localize("loading");
    if (!data->clientUniqueId || !server_) {
        details->timeCompetition.infoText = Localize("highscoreDataEmptyResult");
        return;
    }
    const PlayerLevel* level = data->currentLevel();
    const Recording* own = data->GetRecording(levelIdAkaRecordingId);
    const float star = level != nullptr ? level->star0Time : 99.0f;
    // The time sent to the service decides which riders it proposes. Without a stored ride it is
    // the one-star time, or 99 seconds when no level is known.
    float value = star;
    if (own != nullptr) {
        // The condition groups as (HasSteps or no level): a stored ride with steps counts with its
        // own time, one without steps with the level's pbt, and without a level the ride's time is
        // all there is.
        value = own->HasSteps() || level == nullptr ? own->GetTimeAsFloat1000th() : level->pbt;
        // With a one-star time of 40, a pbt of 75 lies above 40 + 30, so 40 is sent instead. A pbt
        // of exactly 70 is not above the limit and the value chosen before stays.
        if (level != nullptr && level->pbt > level->star0Time + kBestTimeFarAboveStar) {
            value = level->star0Time;
        }
    }
    server_->CompetitionHighscores(
        value, "time", levelIdAkaRecordingId, false,
        [this, levelIdAkaRecordingId](Server::Request& request, Server::Response& response) {
            onServerLoadTimeCompetitionHighscoresResponse(request, response, levelIdAkaRecordingId);
        });
}

void Main::onServerLoadTimeCompetitionHighscoresResponse(Server::Request& request,
                                                         Server::Response& response,
                                                         const std::string& recordingId) {
    UiRefsSingleplayerLevelDetails* details = shownLevelDetails();
    PlayerData* data = playerData();
    // The player may have changed tab, closed the panel or opened another level since the request.
    // Writing the reply anyway would fill this level's tab with another level's riders.
    if (_selectedHighscoreType != HighscoreType::TimeCompetition || details == nullptr ||
        data == nullptr || recordingId != selectedRecordingIdOnline()) {
        return;
    }
    auto& tab = details->timeCompetition;
    // Besides showing the text, takes back opponent and reward, so that no coins from an earlier
    // choice remain on offer without a rider.
    const auto fail = [&](std::string text) {
        tab.infoText = std::move(text);
        data->selectedOpponentDifficulty = -1;
        details->CoinRewardForWin = 0;
    };
    switch (Server::outcomeOf(request, response)) {
        case Server::ReplyOutcome::Failed:
            fail(Localize("highscoreDataDownloadFailed"));
            // Runs after fail and leaves its text standing, as raceYourself does not touch
            // infoText. The player can then start against their own time in spite of the failed
            // download.
            onlineTabButton("TimeRaceInit");
            return;
        case Server::ReplyOutcome::Refused: {
            const std::string& code = *response.Error;
            // Two codes are ordinary answers and get a text of their own: the player already leads
            // the level, or nobody faster exists. Other codes are shown with the general failure
            // text.
            fail(code == "isGlobalHighscore" ? Localize("youAreTheGlobalLevelLeader")
                 : code == "noBetterHighscores"
                     ? Localize("highscoreDataEmptyResult")
                     : withCode(Localize("highscoreDataDownloadFailed"), response));
            onlineTabButton("TimeRaceImproveBtn");
            return;
        }
        case Server::ReplyOutcome::Success:
            break;
    }
    // Only rides of the level asked about are opponents on it.
    std::vector<Server::Data::HighscoreData> riders;
    for (const auto& h : response.dataAs<Server::CompetitionHighscoresData>()->highscores) {
        if (h.levelId == recordingId) {
            riders.push_back(h);
        }
    }
    if (riders.empty()) {
        fail(Localize("highscoreDataEmptyResult"));
        return;
    }
    // The list is kept because the select buttons pass a mere index, which is looked up here
    // later. riders is empty after the move, so the code below reads the stored list.
    online_->_lastLoadedTimeCompetitionResultData = std::move(riders);
    const auto* reply = &online_->_lastLoadedTimeCompetitionResultData;
    const Recording* own = data->GetRecording(recordingId);
    const PlayerLevel* level = data->currentLevel();
    const float playerTime =
        own != nullptr ? own->time : (level != nullptr ? level->star0Time : 99.0f);
    details->CoinRewardForWin = 0;
    details->ShowStartLevelBtn = false;
    tab.infoText.clear();
    tab.lines.clear();
    // Stops at the shorter of the two: five riders on a tab with three entries give three lines.
    // The stored list still holds all five.
    for (size_t i = 0; i < reply->size() && i < tab.entries.size(); ++i) {
        const auto& h = (*reply)[i];
        // The third value is the rider's lead or lag: a rider at 38.5 against a player time of
        // 41.0 gives -2.5, negative meaning faster than the player.
        tab.lines.push_back({h.drivername, h.GetTimeAsFloat(), h.GetTimeAsFloat() - playerTime});
    }
    tab.playerTime = playerTime;
    // Without a ride of their own the player is measured against the one-star time, so the
    // caption, the opponent text and the button's wording change together.
    if (own != nullptr) {
        tab.playerTimeCaption = Localize("yourTime");
    } else {
        tab.playerTimeCaption = Localize("oneStarTime");
        details->SetRaceAgainstText(Localize("raceAgainstOneStarTime"));
        tab.improveText = Localize("raceBtnText");
    }
    // Selects the fastest path into a race by choosing the first rider as if pressed. This has to
    // follow the storing of the list, because the ride request reads the rider at index 0 from it.
    // Reward and start button wait for that ride.
    onlineTabButton("TimeRaceSelect0Btn");
}

// Sets the type again because the player may come from racing themselves, which left it at
// TimeLocal; the reply handler would then drop the ride. The improve button becomes usable as the
// way back.
void Main::chooseOpponent(UiRefsSingleplayerLevelDetails& details, int index) {
    _selectedHighscoreType = HighscoreType::TimeCompetition;
    details.timeCompetition.improveInteractable = true;
    details.timeCompetition.selected = index;
    serverLoadTimeCompetitionHighscore(index);
}

void Main::serverLoadTimeCompetitionHighscore(int index) {
    UiRefsSingleplayerLevelDetails* details = shownLevelDetails();
    PlayerData* data = playerData();
    if (details == nullptr || data == nullptr) {
        return;
    }
    // Shown before the checks, so that the offline case just swaps the text and leaves it visible.
    // An index beyond the list hides it again, with nothing requested.
    details->ShowLoadingRaceAgainst = true;
    details->loadingText = Localize("loading");
    const auto& riders = online_->_lastLoadedTimeCompetitionResultData;
    if (!data->clientUniqueId || !server_) {
        details->loadingText = kOffline;
        return;
    }
    if (index < 0 || static_cast<size_t>(index) >= riders.size()) {
        details->ShowLoadingRaceAgainst = false;
        return;
    }
    // Recorded before the request goes out, since the reply is accepted only while this still
    // equals the index it was sent for. Choosing rider 2 while rider 0 is loading makes the reply
    // for 0 stale.
    data->selectedOpponentDifficulty = index;
    const Server::Data::HighscoreData& rider = riders[static_cast<size_t>(index)];
    server_->DriverHighscore(rider.drivername, rider.levelId, "time",
                             [this, index](Server::Request& request, Server::Response& response) {
                                 onServerLoadTimeCompetitionHighscoreResponse(request, response,
                                                                              index);
                             });
}

void Main::onServerLoadTimeCompetitionHighscoreResponse(Server::Request& request,
                                                        Server::Response& response, int index) {
    UiRefsSingleplayerLevelDetails* details = shownLevelDetails();
    PlayerData* data = playerData();
    // A late reply for a rider the player has since changed their mind about is dropped too:
    // it would put that rider's ghost under the other rider's reward.
    if (_selectedHighscoreType != HighscoreType::TimeCompetition || details == nullptr ||
        data == nullptr || data->selectedOpponentDifficulty != index) {
        return;
    }
    const auto fail = [&](std::string text) {
        details->loadingText = std::move(text);
        data->selectedOpponentDifficulty = -1;
        details->CoinRewardForWin = 0;
    };
    const Server::ReplyOutcome outcome = Server::outcomeOf(request, response);
    if (outcome == Server::ReplyOutcome::Refused) {
        // The order matters: raceYourself, behind the button, hides the loading line, so it has to
        // be switched on again afterwards for the error text to be seen.
        const std::string text = withCode(Localize("highscoreDataDownloadFailed"), response);
        onlineTabButton("TimeRaceImproveBtn");
        details->ShowLoadingRaceAgainst = true;
        fail(text);
        return;
    }
    const auto* reply = outcome == Server::ReplyOutcome::Success
                            ? response.dataAs<Server::DriverHighscoreData>()
                            : nullptr;
    // The coins of a win are for the rider the player picked: a ride of anyone else, or of
    // another level, is no opponent.
    const auto& riders = online_->_lastLoadedTimeCompetitionResultData;
    // Looked up anew, because a fresh list may have replaced the one the player chose from. If it
    // is shorter, there is no rider at this index and the ride is refused; if another rider stands
    // there, the comparison below refuses it.
    const Server::Data::HighscoreData* picked =
        static_cast<size_t>(index) < riders.size() ? &riders[static_cast<size_t>(index)] : nullptr;
    std::string why;
    if (reply != nullptr &&
        (picked == nullptr || reply->highscore.drivername != picked->drivername ||
         reply->highscore.levelId != picked->levelId)) {
        why = "the reply is not the ride of the rider picked";
        reply = nullptr;
    }
    // The null check comes first, so the cache is asked only about a ride that passed the checks.
    // A plain download failure leaves why empty and logs nothing here.
    if (reply == nullptr || !highscoreCache_->AddHighscoreData(
                                reply->highscore, HighscoreType::TimeCompetition, &why)) {
        if (!why.empty()) {
            engine::Log::warning("Downloaded ride refused: " + why);
        }
        fail(Localize("highscoreDataDownloadFailed"));
        return;
    }
    const Server::Data::HighscoreData& ride = reply->highscore;
    // Selecting follows adding, since the ride must be in the cache to be picked from it. From
    // here on downloadedGhost can hand it out as the ghost. Reward and start button are set last,
    // so neither appears for a ride that was refused.
    highscoreCache_->SelectRecording(ride.drivername, ride.levelId, HighscoreType::TimeCompetition);
    details->CoinRewardForWin = getCoinRewardForWinByDifficulty(index);
    details->ShowStartLevelBtn = true;
    details->ShowLoadingRaceAgainst = false;
    details->SetRaceAgainst(ride.drivername, ride.GetTimeAsFloat());
}

// A tab for looking, not for racing: start button, loading line and reward all go, also those left
// by an opponent chosen before. Changing the type makes competition replies still under way stale.
void Main::showGlobalTab(UiRefsSingleplayerLevelDetails& details) {
    _selectedHighscoreType = HighscoreType::TimeGlobal;
    details.timeCompetition.shown = false;
    details.globalTime.shown = true;
    details.ShowStartLevelBtn = false;
    details.ShowLoadingRaceAgainst = false;
    details.CoinRewardForWin = 0;
    details.SetRaceAgainstText({});
    details.PlayerBestTimeInSec = 999.9f;
    PlayerData* data = playerData();
    details.globalTime.ShowWatchAllHint = data != nullptr && !data->hintWatchAllShown;
    const engine::SystemClock system;
    // A clock given in the setup wins over the system's. The fallback is a named local because the
    // reference must stay valid until the time has been read.
    const engine::Clock& clock = setup_.clock != nullptr ? *setup_.clock : system;
    online_->globalTabOpenedAtMillis = clock.unixMillis();
    constexpr int64_t kDayAndTwoHours = (24 + 2) * 3600 * 1000LL;
    // Shows the opening time less 26 hours: a tab opened on the 3rd at 10:05 reads the 2nd at
    // 8:05, when no clock change lies between. The line is computed here and does not come from
    // the service's reply.
    details.globalTime.headerText =
        Localize("lastUpdate") + localTimeText(online_->globalTabOpenedAtMillis - kDayAndTwoHours);
    serverLoadGlobalTimeHighscores(selectedRecordingIdOnline());
}

void Main::serverLoadGlobalTimeHighscores(const std::string& recordingId) {
    UiRefsSingleplayerLevelDetails* details = shownLevelDetails();
    PlayerData* data = playerData();
    if (details == nullptr || data == nullptr) {
        return;
    }
    details->globalTime.lines.clear();
    details->globalTime.infoText = Localize("loading");
    if (!data->clientUniqueId || !server_) {
        details->globalTime.infoText = Localize("highscoreDataEmptyResult");
        return;
    }
    // Asks for 10 riders, as many as there are watch buttons. The level id travels with the
    // callback so that the reply can be matched to the level still selected.
    server_->GlobalHighscores(
        recordingId, 10, false, "time",
        [this, recordingId](Server::Request& request, Server::Response& response) {
            onServerGlobalTimeHighscoresResponse(request, response, recordingId);
        });
}

void Main::onServerGlobalTimeHighscoresResponse(Server::Request& request,
                                                Server::Response& response,
                                                const std::string& recordingId) {
    UiRefsSingleplayerLevelDetails* details = shownLevelDetails();
    if (_selectedHighscoreType != HighscoreType::TimeGlobal || details == nullptr ||
        recordingId != selectedRecordingIdOnline()) {
        return;
    }
    auto& tab = details->globalTime;
    // Cleared only after the stale check, so a late reply for another level does not wipe the
    // loading text of the request that replaced it.
    tab.infoText.clear();
    switch (Server::outcomeOf(request, response)) {
        case Server::ReplyOutcome::Failed:
            tab.infoText = Localize("highscoreDataDownloadFailed");
            return;
        case Server::ReplyOutcome::Refused:
            // A refusal switches to racing oneself, which brings back the start button this tab
            // had hidden, while the error stays in the global tab's own info text.
            onlineTabButton("TimeRaceImproveBtn");
            tab.infoText = withCode(Localize("highscoreDataDownloadFailed"), response);
            return;
        case Server::ReplyOutcome::Success:
            break;
    }
    const auto* reply = response.dataAs<Server::GlobalHighscoresData>();
    if (reply->highscores.empty()) {
        tab.infoText = Localize("highscoreDataEmptyResult");
        return;
    }
    // Copied out of the reply so the riders remain available, in the same order as the lines,
    // after this callback ends.
    online_->_lastLoadedGlobalTimeHighscoreData = reply->highscores;
    tab.lines.clear();
    for (size_t i = 0; i < reply->highscores.size() && i < tab.entries.size(); ++i) {
        tab.lines.push_back(
            {reply->highscores[i].drivername, reply->highscores[i].GetTimeAsFloat()});
    }
    tab.ShowWatchButtons = true;
    // The icons only hint that an advert is ready; the watch buttons load the rides directly.
    tab.ShowAdIcons = ads().IsRewardedAdAvailable();
}

}  // namespace Trelvex
