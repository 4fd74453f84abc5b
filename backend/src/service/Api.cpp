/*
 * Answers the service's requests, from the raw body to the JSON reply. A request passes through
 * begin(), which checks size, path, address limit and fields and may answer at once, then through
 * finish(), which calls the endpoint's handler by way of dispatch(). Both turn refusals and
 * storage errors into replies through failure(). The rate limiters are used by requests and also
 * settled with the storage by a background thread, which the destructor stops and joins. Top lists
 * are kept as finished text in a cache that both halves look into.
 */
#include "backend/src/service/Api.h"

#include <iostream>

#include "backend/src/service/Errors.h"
#include "backend/src/service/Names.h"
#include "backend/src/service/Sql.h"
#include "backend/src/service/Text.h"
#include "engine/platform/Encoding.h"

namespace Trelvex::Service {
namespace {

// The default error handler throws on text that is not valid UTF-8. With replace, a bad byte in a
// stored name becomes a replacement character and the rest of the reply still goes out.
std::string dump(const Json& json) {
    return json.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

}  // namespace

// Drivers are looked up by this digest and not by the secret itself, so a change of the hash would
// leave stored drivers unfindable.
std::string secretHash(const std::string& secret) {
    return engine::sha256Hex(secret);
}

// The level id is a parameter of its own because rideList() sends event rides under a composed id
// instead of the ride's own.
Json highscoreJson(const RideRecord& ride, bool withSteps, const std::string& levelId) {
    Json json;
    json["levelId"] = levelId;
    json["publicUniqueId"] = ride.driverPublicId;
    json["drivername"] = ride.driverName;
    json["bike"] = ride.bike;
    json["time"] = ride.timeMs;
    json["validated"] = ride.validated;
    // Sent as the number 1 or 0, not as a JSON boolean.
    json["house"] = ride.house ? 1 : 0;
    if (withSteps)
        json["steps"] = ride.steps;
    return json;
}

Api::Api(const ServiceConfig& config, Storage& storage, const engine::Clock& clock)
    : config_(config),
      rules_{config.apiKey, config.apiMajor},
      storage_(storage),
      clock_(clock),
      schedule_(config.eventLevelPool, config.eventSeed),
      perIp_("address", config.perIp, clock),
      perDriverUpload_("driverUpload", config.perDriverUpload, clock),
      supportLookup_("supportLookup", config.supportLookup, clock),
      driverCreation_("driverCreation", config.driverCreation, clock),
      topLists_(config.topListCacheMs),
      errorSink_([](const std::string& text) { std::cerr << text << std::endl; }),
      outage_([this](const std::string& text) { report(text); }) {
    // The thread starts in the body, when all members it uses are built. With limitSyncMs at 0 or
    // below there is no thread, which is why the destructor tests joinable().
    if (config.limitSyncMs > 0)
        settler_ = std::thread([this] { settleLoop(); });
}

Api::~Api() {
    {
        // The flag is set under the mutex the loop waits with. Otherwise the wake-up could fall
        // between the loop's test and its sleep, and the join would last up to a whole interval
        // longer.
        std::lock_guard lock(settleMutex_);
        stopping_ = true;
    }
    settleWake_.notify_all();
    if (settler_.joinable())
        settler_.join();
}

// Workers and the settling thread can report at the same time; the lock lets the sink handle one
// text at a time. A sink must not call report() itself, as that would deadlock.
void Api::report(const std::string& text) {
    std::lock_guard lock(sinkMutex_);
    errorSink_(text);
}

// wait_for() returns the value of stopping_: false after a quiet interval, which starts a round,
// and true on shutdown, which ends the loop. With limitSyncMs at 5000 a round starts 5 s after the
// previous one has finished.
void Api::settleLoop() {
    std::unique_lock lock(settleMutex_);
    while (!settleWake_.wait_for(lock, std::chrono::milliseconds(config_.limitSyncMs),
                                 [this] { return stopping_; })) {
        // Settling talks to the storage and may be slow, so the mutex is free meanwhile and the
        // destructor can set the flag. A stop during a round is seen at the next test, without
        // another wait.
        lock.unlock();
        settleLimits();
        lock.lock();
    }
}

// No std::exception may leave here, because one that escaped the settling thread would end the
// process. The first limiter that fails ends the round, and those after it wait for the next.
void Api::settleLimits() {
    try {
        for (RateLimiter* limiter :
             {&perIp_, &perDriverUpload_, &supportLookup_, &driverCreation_}) {
            limiter->settle(storage_);
        }
    } catch (const std::exception& failure) {
        // The buckets stay local until the storage answers again.
        outage_.failed(std::string("rate limits not settled: ") + failure.what());
    }
}

std::string Api::errorBody(const std::string& code, const std::string& message) {
    Json json;
    json["error"] = code;
    json["errorMessage"] = message;
    return dump(json);
}

// Runs both halves in a row. The pending request is filled only when begin() returns no reply.
ApiReply Api::handle(const ApiRequest& request) {
    PendingRequest pending;
    if (auto reply = begin(request, pending))
        return std::move(*reply);
    return finish(pending);
}

// Returns a reply when the request is settled, refused or not, and nothing when finish() has to go
// on with it. Size and path are tested before the address's allowance is touched.
std::optional<ApiReply> Api::begin(const ApiRequest& request, PendingRequest& pending) {
    try {
        if (request.body.size() > config_.maxBodyBytes) {
            refuse(ErrorCode::BodyTooLarge,
                   "bodies are limited to " + std::to_string(config_.maxBodyBytes) + " bytes", 413);
        }
        const EndpointSpec* spec = findEndpoint(request.path);
        if (!spec)
            refuse(ErrorCode::NotFound, "no such endpoint", 404);
        if (!perIp_.allow(request.clientAddress)) {
            refuse(ErrorCode::TooManyRequests, "too many requests, slow down", 429);
        }
        // Parsed after the limiter, so a malformed body counts against the address too.
        RequestFields fields = parseRequest(*spec, request.body, rules_);
        switch (spec->endpoint) {
            case Endpoint::Ping:
                return ApiReply{200, dump(Json{{"ping", true}}), {}};
            case Endpoint::Versions:
                return ApiReply{200, dump(versions()), {}};
            case Endpoint::GlobalHighscores:
                // A hit is answered without the storage; a miss goes on to finish().
                if (auto cached = cachedGlobalOnly(fields))
                    return ApiReply{200, std::move(*cached), {}};
                break;
            default:
                break;
        }
        // Filled last, after every check has passed. The request is copied, so finish() does not
        // depend on the caller's object.
        pending.spec = spec;
        pending.fields = std::move(fields);
        pending.request = request;
        return std::nullopt;
    } catch (...) {
        return failure(request);
    }
}

ApiReply Api::finish(const PendingRequest& pending) {
    try {
        // Kept apart from dispatch() because the cache holds finished text, not a Json value. It
        // is looked up again there, since another request may have filled it after begin() missed.
        if (pending.spec->endpoint == Endpoint::GlobalHighscores)
            return ApiReply{200, cachedGlobal(pending.fields), {}};
        ApiReply reply{200, dump(dispatch(*pending.spec, pending.fields, pending.request)), {}};
        // Reached only if the handler did not throw, so a refusal does not mark the storage as
        // working.
        outage_.worked();
        return reply;
    } catch (...) {
        return failure(pending.request);
    }
}

// Call this only inside a catch block: the bare throw raises the current exception again, and
// without one the process ends. The specific types stand before std::exception, which would
// otherwise take those derived from it. For storage and internal errors the client gets a general
// text, and the detail goes to the error output.
ApiReply Api::failure(const ApiRequest& request) {
    try {
        throw;
    } catch (const ApiException& refused) {
        const ApiError& e = refused.error();
        return ApiReply{e.status, errorBody(e.code, e.message), e.code};
    } catch (const StorageError& failure) {
        outage_.failed(request.path + ": " + failure.what());
        return ApiReply{503, errorBody(ErrorCode::ServiceUnavailable, "storage is unavailable"),
                        ErrorCode::ServiceUnavailable};
    } catch (const std::exception& failure) {
        report(std::string("internal error on ") + request.path + ": " + failure.what());
        return ApiReply{500, errorBody(ErrorCode::InternalError, "internal error"),
                        ErrorCode::InternalError};
    }
}

// Also feeds the outage tracker, so a health check can note a failure or a recovery without any
// player's request. Storage that can be read but not written still gives 503.
ApiReply Api::health() {
    Json json;
    StorageHealth state = storage_.health();
    bool ok = state == StorageHealth::Ok;
    json["status"] = ok                                    ? "ok"
                     : state == StorageHealth::CannotWrite ? "storage cannot write"
                                                           : "storage down";
    json["storage"] = storage_.engine();
    if (ok)
        outage_.worked();
    else
        outage_.failed(std::string("health check: ") + json["status"].get<std::string>());
    return ApiReply{ok ? 200 : 503, dump(json), ok ? "" : ErrorCode::ServiceUnavailable};
}

// The switch has no default, so a compiler can warn when a new endpoint lacks its case. Ping,
// Versions and GlobalHighscores are answered before they get here.
Json Api::dispatch(const EndpointSpec& spec, const RequestFields& f, const ApiRequest& request) {
    using E = Endpoint;
    switch (spec.endpoint) {
        case E::Ping:
            return Json{{"ping", true}};
        case E::Versions:
            return versions();
        case E::DriverNew:
            // Accounts cost storage and names: one address may make only a few at a time.
            if (!driverCreation_.allow(request.clientAddress))
                refuse(ErrorCode::TooManyRequests, "too many new drivers from this address", 429);
            return driverNew(f);
        case E::DriverChangeName:
            return driverChangeName(f);
        case E::DriverFind:
            return driverFind(f);
        case E::DriverFriendAdd:
            return driverFriendAdd(f);
        case E::DriverFriendRemove:
            return driverFriendRemove(f);
        case E::DriverFriends:
            return driverFriends(f);
        case E::DriverGroups:
            return driverGroups(f);
        case E::DriverFriendsHighscores:
            return driverFriendsHighscores(f);
        case E::CompetitionHighscores:
            return competitionHighscores(f);
        case E::DriverHighscore:
            return driverHighscore(f);
        case E::GroupHighscores:
            return groupHighscores(f);
        case E::GlobalHighscores:
            return globalHighscores(f);
        case E::DriverHighscoreNew:
            return driverHighscoreNew(f);
        case E::GroupNew:
            return groupNew(f);
        case E::GroupJoin:
            return groupJoin(f);
        case E::GroupLeave:
            return groupLeave(f);
        case E::GroupAddDriver:
            return groupAddDriver(f);
        case E::GroupRemoveDriver:
            return groupRemoveDriver(f);
        case E::NewsletterNew:
            return newsletterNew(f);
        // Both cases draw on one allowance per address: three new requests and two fetches use up
        // five.
        case E::SupportRequestNew:
        case E::SupportRequestFixGet:
            // Both hand out or take an id that unlocks a save game: slow down guessing.
            if (!supportLookup_.allow(request.clientAddress)) {
                refuse(ErrorCode::TooManyRequests, "too many support requests, try again later",
                       429);
            }
            return spec.endpoint == E::SupportRequestNew ? supportRequestNew(f)
                                                         : supportRequestFixGet(f);
        case E::EventHighscoreNew:
            return eventHighscoreNew(f);
        case E::EventHighscore:
            return eventHighscore(f);
        case E::Events:
            return events();
        case E::EventTop:
            return eventTop(f);
        case E::EventRank:
            return eventRank(f);
        case E::EventWinnersUnconfirmed:
            return eventWinnersUnconfirmed();
        case E::EventWinnerConfirm:
            return eventWinnerConfirm(f);
    }
    // refuse() throws, so this path needs no return value.
    refuse(ErrorCode::NotFound, "no such endpoint", 404);
}

// The most read reply of all: every level screen asks for its top ten (without steps; lists
// with steps are large and rare, and are not kept).
std::string Api::topListKey(const RequestFields& f) {
    // The separator keeps the parts distinct: level "A1" with limit "0" and level "A" with limit
    // "10" would otherwise share a key. Missing members count as empty, so leaving out the type
    // and sending "time" give two entries for the same list.
    return f.find("levelId").value_or("") + '\n' + f.find("limit").value_or("") + '\n' +
           f.find("withSteps").value_or("") + '\n' + f.find("type").value_or("");
}

std::optional<std::string> Api::cachedGlobalOnly(const RequestFields& f) {
    return topLists_.find(topListKey(f), now());
}

std::string Api::cachedGlobal(const RequestFields& f) {
    std::string key = topListKey(f);
    // Taken before the query, so an entry's age includes the time the storage needed.
    int64_t at = now();
    if (auto reply = topLists_.find(key, at))
        return *reply;
    // A refused or failed query throws here, so only good replies are stored.
    std::string reply = dump(globalHighscores(f));
    topLists_.store(key, f.find("levelId").value_or(""), reply, at);
    return reply;
}

// The member names the field that holds the secret id. Callers get an existing driver or the
// request is refused, so they need no check of their own.
DriverRecord Api::requireDriver(const RequestFields& f, const char* member) {
    const std::string& secret = f.get(member);
    auto driver = storage_.driverBySecret(secretHash(secret));
    if (!driver)
        refuse(ErrorCode::UnknownDriver, "no driver with that id");
    return *driver;
}

void Api::limitUploads(const RequestFields& f) {
    // Keyed by the driver's digest, not the address: players behind one address do not use up each
    // other's uploads, and the limiter is not given the plain secret.
    if (!perDriverUpload_.allow(secretHash(f.get("driverUniqueId")))) {
        refuse(ErrorCode::TooManyRequests, "too many uploads from this driver", 429);
    }
}

// An empty list is refused like an undecodable one, so the result has at least one step.
std::vector<RideStep> Api::requireSteps(const RequestFields& f) {
    auto steps = decodeSteps(f.get("steps"), config_.maxSteps);
    if (!steps || steps->empty()) {
        refuse(ErrorCode::InvalidSteps, "steps must be Base64 of a JSON list of ride steps");
    }
    return std::move(*steps);
}

// Keeps the order of the rides. With event "12" a ride on "Forest3" is listed as
// "Event-12-Forest3"; an empty event id leaves the level id as it is.
Json Api::rideList(const std::vector<RideRecord>& rides, bool withSteps,
                   const std::string& eventId) {
    Json list = Json::array();
    for (const auto& ride : rides) {
        std::string levelId =
            eventId.empty() ? ride.levelId : "Event-" + eventId + "-" + ride.levelId;
        list.push_back(highscoreJson(ride, withSteps, levelId));
    }
    return list;
}

Json Api::versions() {
    Json json;
    for (const char* platform : {"amazonVersion", "androidVersion", "blackberryVersion",
                                 "iosVersion", "universalWindowsVersion", "windows81PhoneVersion",
                                 "windows81DesktopVersion", "tizenVersion"}) {
        auto it = config_.versions.find(platform);
        // A platform without a configured version is sent as an empty string, so the reply has the
        // same members each time.
        json[platform] = it == config_.versions.end() ? "" : it->second;
    }
    return json;
}

namespace Fields {

// The length counts code points, not bytes: "Zoë" has 3 and passes, though it takes 4 bytes in
// UTF-8.
bool isValidName(const std::string& name) {
    size_t length = codePointCount(name);
    return length >= 3 && length <= 40 && isPrintableText(name) && isShowableName(name);
}

std::string name(const RequestFields& f, const char* member) {
    const std::string& value = f.get(member);
    if (!isValidName(value)) {
        refuse(ErrorCode::InvalidDrivername,
               "names are 3 to 40 characters of text without control or invisible characters");
    }
    return value;
}

std::string levelId(const RequestFields& f) {
    const std::string& value = f.get("levelId");
    // Empty ids and ids over 64 bytes fail. The hyphen is allowed, so the composed event form
    // passes as well.
    bool ok = !value.empty() && value.size() <= 64;
    for (char c : value) {
        ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-');
    }
    if (!ok)
        refuse(ErrorCode::InvalidField, "levelId is not a level id");
    return value;
}

std::string type(const RequestFields& f) {
    // A missing type means "time". Only lower-case letters pass, so "Time" is refused, not
    // converted.
    std::string value = f.find("type").value_or("time");
    bool ok = !value.empty() && value.size() <= 16;
    for (char c : value) ok = ok && c >= 'a' && c <= 'z';
    if (!ok)
        refuse(ErrorCode::InvalidField, "type must be a highscore kind such as time");
    return value;
}

int64_t millis(const RequestFields& f, const char* member) {
    // "47.125" becomes 47125. The bounds exclude both ends: 0 is refused, 9998.999 passes and 9999
    // does not.
    auto value = parseSecondsAsMillis(f.get(member));
    // 9999 s is the game's "no time"; nothing real comes near it.
    if (!value || *value <= 0 || *value >= 9999000) {
        refuse(ErrorCode::InvalidField, std::string(member) + " must be seconds, as in 47.125");
    }
    return *value;
}

std::string bike(const RequestFields& f) {
    const std::string& value = f.get("bike");
    // Tests the size, 1 to 8 bytes, and that the text is printable; the value stays text and is
    // not converted to a number.
    if (value.empty() || value.size() > 8 || !isPrintableText(value)) {
        refuse(ErrorCode::InvalidField, "bike must be the bike number");
    }
    return value;
}

// The fallback stands in only for a missing member; a value that cannot be read is refused.
bool flag(const RequestFields& f, const char* member, bool fallback) {
    auto text = f.find(member);
    if (!text)
        return fallback;
    auto value = parseBool(*text);
    if (!value)
        refuse(ErrorCode::InvalidField, std::string(member) + " must be true or false");
    return *value;
}

int limit(const RequestFields& f, int fallback, int most) {
    auto text = f.find("limit");
    if (!text)
        return fallback;
    auto value = parseInteger(*text);
    // Out of range is refused, not clamped: with most at 100, a limit of 101 is an error. The cast
    // below loses nothing, as the value then lies between 1 and an int.
    if (!value || *value < 1 || *value > most) {
        refuse(ErrorCode::InvalidField, "limit must be 1 to " + std::to_string(most));
    }
    return static_cast<int>(*value);
}

}  // namespace Fields
}  // namespace Trelvex::Service
