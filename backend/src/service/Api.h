#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "backend/src/service/Config.h"
#include "backend/src/service/Endpoints.h"
#include "backend/src/service/Events.h"
#include "backend/src/service/OutageLog.h"
#include "backend/src/service/RateLimiter.h"
#include "backend/src/service/ReplyCache.h"
#include "backend/src/service/RequestParser.h"
#include "backend/src/service/Storage.h"
#include "engine/platform/Clock.h"

namespace Trelvex::Service {

using Json = nlohmann::ordered_json;

struct ApiRequest {
    std::string path;  // without the leading "/" or "/api/": "driver/new"
    std::string body;
    std::string clientAddress;
};

// A request that passed every check that needs no storage, waiting for a worker.
struct PendingRequest {
    const EndpointSpec* spec = nullptr;
    RequestFields fields;
    ApiRequest request;
};

struct ApiReply {
    int status = 200;
    std::string body;
    std::string errorCode;  // for the access log; empty on success
};

// The service's endpoints, without HTTP: one request body in, one reply body out. Safe to call
// from many threads at once.
class Api final {
public:
    Api(const ServiceConfig& config, Storage& storage, const engine::Clock& clock);

    ~Api();
    Api(const Api&) = delete;
    Api& operator=(const Api&) = delete;

    ApiReply handle(const ApiRequest& request);
    // handle() in two halves, so that the connection's own thread answers what needs no
    // storage (refusals, pings, versions, cached top lists) and only the rest waits for a
    // worker: begin() returns the reply, or nothing when finish(pending) must run.
    std::optional<ApiReply> begin(const ApiRequest& request, PendingRequest& pending);
    ApiReply finish(const PendingRequest& pending);
    ApiReply health();
    StorageTime storageTime() const { return storage_.timeSpent(); }
    // Takes one request from the address's bucket (for requests that reach no endpoint).
    bool allowAddress(const std::string& address) { return perIp_.allow(address); }

    // Settles the rate-limit buckets with the storage, so that every process over the same
    // database draws from the same buckets. Runs by itself every limitSyncMs; public for tests.
    void settleLimits();

    // The operator's command: attaches a repaired save game (transfer text) to a request.
    // Throws ApiException when the id is unknown or the text is not a save transfer text.
    void attachFixedSave(const std::string& supportRequestId, const std::string& saveGameText);

    // Where internal failures are reported (standard error unless replaced).
    void setErrorSink(std::function<void(const std::string&)> sink) {
        std::lock_guard lock(sinkMutex_);  // the settling thread may be reporting
        errorSink_ = std::move(sink);
    }

    static std::string errorBody(const std::string& code, const std::string& message);

private:
    ApiReply failure(const ApiRequest& request);  // the reply for the exception in flight
    std::optional<std::string> cachedGlobalOnly(const RequestFields& f);
    static std::string topListKey(const RequestFields& f);
    void settleLoop();

    Json dispatch(const EndpointSpec& spec, const RequestFields& fields, const ApiRequest& request);

    // drivers and friends
    Json driverNew(const RequestFields& f);
    Json driverChangeName(const RequestFields& f);
    Json driverFind(const RequestFields& f);
    Json driverFriendAdd(const RequestFields& f);
    Json driverFriendRemove(const RequestFields& f);
    Json driverFriends(const RequestFields& f);
    Json driverGroups(const RequestFields& f);
    // highscores
    Json driverHighscoreNew(const RequestFields& f);
    Json globalHighscores(const RequestFields& f);
    std::string cachedGlobal(const RequestFields& f);
    Json driverFriendsHighscores(const RequestFields& f);
    Json groupHighscores(const RequestFields& f);
    Json competitionHighscores(const RequestFields& f);
    Json driverHighscore(const RequestFields& f);
    // events
    Json events();
    Json eventHighscoreNew(const RequestFields& f);
    Json eventHighscore(const RequestFields& f);
    Json eventTop(const RequestFields& f);
    Json eventRank(const RequestFields& f);
    Json eventWinnersUnconfirmed();
    Json eventWinnerConfirm(const RequestFields& f);
    // groups
    Json groupNew(const RequestFields& f);
    Json groupJoin(const RequestFields& f);
    Json groupLeave(const RequestFields& f);
    Json groupAddDriver(const RequestFields& f);
    Json groupRemoveDriver(const RequestFields& f);
    // desk
    Json versions();
    Json newsletterNew(const RequestFields& f);
    Json supportRequestNew(const RequestFields& f);
    Json supportRequestFixGet(const RequestFields& f);

    // shared pieces
    DriverRecord requireDriver(const RequestFields& f, const char* member = "driverUniqueId");
    void limitUploads(const RequestFields& f);
    EventRecord requireEvent(const RequestFields& f);
    void ensureEvents(int64_t nowMs);
    GroupRecord requireGroup(const RequestFields& f);
    std::vector<RideStep> requireSteps(const RequestFields& f);
    int64_t now() const { return clock_.unixMillis(); }
    Json rideList(const std::vector<RideRecord>& rides, bool withSteps,
                  const std::string& eventId = {});

    ServiceConfig config_;
    RequestRules rules_;
    Storage& storage_;
    const engine::Clock& clock_;
    EventSchedule schedule_;
    RateLimiter perIp_;
    RateLimiter perDriverUpload_;
    RateLimiter supportLookup_;
    RateLimiter driverCreation_;
    std::mutex eventsMutex_;
    std::set<std::string> ensuredEvents_;
    ReplyCache topLists_;
    void report(const std::string& text);
    std::mutex sinkMutex_;
    std::function<void(const std::string&)> errorSink_;
    OutageLog outage_;
    std::mutex settleMutex_;
    std::condition_variable settleWake_;
    bool stopping_ = false;
    std::thread settler_;
};

// Field readers shared by the endpoint files. Each refuses with invalidField (or the code
// named) when the text is not what the member must hold.
namespace Fields {
std::string name(const RequestFields& f, const char* member);  // drivers and groups
std::string levelId(const RequestFields& f);
std::string type(const RequestFields& f);
int64_t millis(const RequestFields& f, const char* member);
std::string bike(const RequestFields& f);
bool flag(const RequestFields& f, const char* member, bool fallback);
int limit(const RequestFields& f, int fallback, int most);
bool isValidName(const std::string& name);
}  // namespace Fields

// The reply form of one ride (HighscoreData). The private driver id never appears here.
Json highscoreJson(const RideRecord& ride, bool withSteps, const std::string& levelId);
std::string secretHash(const std::string& secret);

}  // namespace Trelvex::Service
