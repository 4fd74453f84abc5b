// The controller's online start: the ping that decides whether the game is online, the
// driver account, the initial downloads and the version check.
#include "common/SafeText.h"
#include "engine/platform/Log.h"
#include "game/core/Config.h"
#include "game/core/LevelResults.h"
#include "game/core/Main.h"
#include "game/core/MainOnlineState.h"
#include "game/data/PlayerData.h"
#include "game/server/ReplyRecords.h"
#include "game/server/Server.h"
#include "game/server/ServerHighscoreCache.h"
#include "game/util/Utils.h"

namespace Trelvex {

namespace {

constexpr float kPingRetrySeconds = 15.0f;

}  // namespace

void Main::setupServer() {
    highscoreCache_ = std::make_unique<ServerHighscoreCache>();
    online_ = std::make_unique<MainOnlineState>();
    // No service configured (no address or no key, which the service would refuse): the
    // game plays offline, and its pings count as failed.
    if (setup_.settings.SERVER_API_URL.empty() || setup_.settings.SERVER_API_KEY.empty()) {
        engine::Log::info("No online service configured: playing offline.");
        return;
    }
    Server::ServerSettings settings = Server::ServerSettings::from(setup_.settings);
    if (setup_.serverOverallTimeout) {
        settings.overallTimeout = *setup_.serverOverallTimeout;
    }
    server_ = std::make_unique<Server::Server>(settings, setup_.clock);
}

void Main::sendPing() {
    ++pingRequestsSent_;
    if (!server_) {
        onServerPingFailed();
        return;
    }
    server_->Ping([this](Server::Request&, Server::Response& response) {
        if (!response.isSuccess()) {
            onServerPingFailed();
            return;
        }
        const auto* data = response.dataAs<Server::PingData>();
        if (data != nullptr && data->ping) {
            IsOnline = true;
            _serverPingCheckDone = true;
            serverCreateDriver();
            // Back online: the rides that could not go up while offline go now, also when
            // this run's initial data was started offline already.
            if (_currentlyUploadingHighscoreIndex < 0) {
                serverUploadAllHighscores(true);
            }
            serverRetryPendingEventUploads();
        } else {
            IsOnline = false;
            engine::Log::warning("Ping request error in response.");
            _serverPingCheckDone = true;
        }
    });
}

void Main::onServerPingFailed() {
    IsOnline = false;
    _serverPingCheckDone = true;
    // Offline: try again every 15 seconds until the service answers.
    if (delayed_) {
        delayed().ExecuteDelayed(
            this, [this] { sendPing(); }, kPingRetrySeconds, "ping-retry", true);
    }
}

void Main::pingServer(int applicationResumes) {
    if (applicationResumes <= 0 || IsOnline) {
        return;
    }
    engine::Log::debug("pingServer after resume " + std::to_string(applicationResumes));
    sendPing();
    serverUploadAllHighscores(false);
}

void Main::serverCreateDriver() {
    if (!_allDataLoadedPostprocessingDone || !_serverPingCheckDone) {
        return;
    }
    PlayerData* data = playerData();
    if (data == nullptr) {
        return;
    }
    if (IsOnline && server_ && !data->clientUniqueId &&
        getLastUnlockedPlayerLevelTotalNr(*data) >= 3) {
        // One account per start: every ping reply and every menu entry lands here, and with
        // "force" each request would make a driver of its own at the service.
        if (online_->driverCreationSent) {
            return;
        }
        online_->driverCreationSent = true;
        // The name of the last ride named with at least three letters, if any.
        std::optional<std::string> name;
        for (const Recording& r : data->recordings) {
            // Typed in by the player: sent without what draws nothing.
            const std::string typed =
                r.playerName ? SafeText::clean(*r.playerName, SafeText::NAME_LIMIT) : "";
            if (SafeText::codePointCount(typed) >= 3) {
                name = typed;
            }
        }
        server_->DriverNew(name, true, [this](Server::Request&, Server::Response& response) {
            onServerDriverNewResponse(response);
        });
    } else if (data->clientUniqueId) {
        engine::Log::info("Player exists: " + data->clientPlayerName.value_or(""));
        serverGetInitialData();
    }
}

void Main::onServerDriverNewResponse(Server::Response& response) {
    if (!response.isSuccess()) {
        const std::string message = response.ErrorMessage.value_or(response.Error.value_or(""));
        engine::Log::warning("driver/new error: " + SafeText::forLog(message));
        DebugConsoleLog("driver/new ERROR");
        DebugConsoleLog(message);
        return;
    }
    const auto* data = response.dataAs<Server::DriverNewData>();
    // The reply's texts were cleaned when read (an id that is no plain token makes it a reply
    // without data); a name that cleaning emptied is no name.
    if (data == nullptr || data->drivername.empty() || data->driverUniqueId.empty()) {
        engine::Log::warning("driver/new: error in response.");
        return;
    }
    if (PlayerData* player = playerData()) {
        player->clientUniqueId = data->driverUniqueId;
        player->clientPlayerName = data->drivername;
        savePlayerData();
    }
    serverGetInitialData();
    engine::Log::info("driver/new success: " + data->drivername);
}

void Main::serverGetInitialData() {
    if (_initialDataReceived) {
        return;
    }
    _initialDataReceived = true;
    serverUploadAllHighscores(true);
    serverRetryPendingEventUploads();
    engine::Log::info("Get initial data");
    serverLoadGlobalTopHighscores();
}

void Main::serverCheckVersion() {
    if (!server_) {
        return;
    }
    server_->Versions([this](Server::Request&, Server::Response& response) {
        if (!response.isSuccess()) {
            const std::string message = response.ErrorMessage.value_or(response.Error.value_or(""));
            engine::Log::warning("versions error: " + SafeText::forLog(message));
            DebugConsoleLog("versions ERROR");
            DebugConsoleLog(message);
            return;
        }
        const auto* data = response.dataAs<Server::VersionsData>();
        if (data == nullptr || data->androidVersion.empty()) {
            engine::Log::warning("versions: error in response.");
            return;
        }
        if (isNewerVersion(data->androidVersion, Config::VERSION())) {
            ScheduleAlertDialog(Localize("newVersionDialogMsg"), Localize("newVersionDialogOk"),
                                "version");
            engine::Log::info("versions success: " + data->androidVersion);
        }
    });
}

bool Main::isNewerVersion(std::string_view service, std::string_view build) {
    try {
        const Utils::VersionInfo theirs = Utils::GetVersionInfo(service);
        const Utils::VersionInfo ours = Utils::GetVersionInfo(build);
        // Patch numbers are not compared: a patch release is no reason to bother the player.
        return ours.Major < theirs.Major ||
               (ours.Major == theirs.Major && ours.Minor < theirs.Minor);
    } catch (const VersionFormatError&) {
        return false;  // a text that does not parse counts as up to date
    }
}

}  // namespace Trelvex
