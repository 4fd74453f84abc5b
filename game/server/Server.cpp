/*
 * Offers one typed method per service call and turns its arguments into a positional pack for the
 * matching request class. Each method goes through create, which numbers the request and attaches
 * the shared transport and clock, and then through Send, which posts the form. The result comes
 * through the callback, while the returned pointer lets the caller follow the request's state.
 * Packs carry no names, so the order of values in each method must agree with the endpoint's form.
 */
#include "game/server/Server.h"

namespace Trelvex::Server {
namespace {

// Turns an absent optional into an explicit empty entry instead of leaving it out, which keeps
// later values in their positions. A limit of 10 becomes the entry 10; no limit becomes monostate.
template <class T>
PackValue boxed(const std::optional<T>& value) {
    if (!value) {
        return std::monostate{};
    }
    return *value;
}

// Copies just the certificate file and the two timeouts; the address and key stay with Server,
// which hands them to every request.
engine::HttpSettings httpSettings(const ServerSettings& settings) {
    engine::HttpSettings http;
    http.caFile = settings.caFile;
    http.connectTimeout = settings.connectTimeout;
    http.overallTimeout = settings.overallTimeout;
    return http;
}

}  // namespace

// A null clock selects the server's own system clock, so callers pass one only to control time
// themselves.
Server::Server(const ServerSettings& settings, const engine::Clock* clock)
    : Url(settings.url),
      ApiKey(settings.apiKey),
      clock_(clock != nullptr ? *clock : systemClock_),
      http_(httpSettings(settings)) {}

template <class RequestClass>
std::shared_ptr<RequestClass> Server::create() {
    // It has to be make_shared, because Send calls shared_from_this, which throws
    // std::bad_weak_ptr for an object no shared_ptr owns.
    auto request = std::make_shared<RequestClass>(getNewId(), Url, ApiKey, VERSION);
    // Must come before Send: without a client, Send reports REQUEST_FAILED at once and posts
    // nothing. attach stores addresses, not copies, so the client and the clock must stay alive as
    // long as the request may use them.
    request->attach(http_, clock_);
    return request;
}

// The common path for calls that need no change between creation and sending. The caller may drop
// the returned pointer, since the posted completion holds its own. With a malformed pack the
// callback runs before this returns, so a callback must use the Request it is given and not a
// variable that the result is about to be assigned to.
template <class RequestClass>
std::shared_ptr<RequestClass> Server::send(ParameterPack pack, Callback callback) {
    auto request = create<RequestClass>();
    request->Send(std::move(pack), std::move(callback));
    return request;
}

std::shared_ptr<RequestPing> Server::Ping(Callback callback) {
    auto request = create<RequestPing>();
    // Creation and sending are separate here so that the type is set before the request goes out.
    // GET is also the initial value.
    request->Type = RequestType::GET;
    // monostate stands for a pack with no arguments; the version, key and game version are already
    // in the form from the constructor.
    request->Send(std::monostate{}, std::move(callback));
    return request;
}

std::shared_ptr<RequestVersions> Server::Versions(Callback callback) {
    auto request = create<RequestVersions>();
    request->Type = RequestType::GET;
    request->Send(std::monostate{}, std::move(callback));
    return request;
}

std::shared_ptr<RequestDriverNew> Server::DriverNew(OptionalText drivername, bool force,
                                                    Callback callback) {
    // A StringPack holds texts, so the flag is spelled out: force true travels as "true". The
    // withSteps flags further down go into a ValuePack as real booleans instead.
    return send<RequestDriverNew>(StringPack{drivername, force ? "true" : "false"},
                                  std::move(callback));
}

std::shared_ptr<RequestDriverChangeName> Server::DriverChangeName(Text driverUniqueId,
                                                                  Text drivername,
                                                                  Callback callback) {
    // Both arguments are texts, so the compiler would accept them swapped; the id comes first, as
    // in the other calls made on behalf of a driver.
    return send<RequestDriverChangeName>(StringPack{driverUniqueId, drivername},
                                         std::move(callback));
}

std::shared_ptr<RequestDriverFind> Server::DriverFind(Text drivername, Callback callback) {
    return send<RequestDriverFind>(StringPack{drivername}, std::move(callback));
}

std::shared_ptr<RequestDriverFriendAdd> Server::DriverFriendAdd(Text driverUniqueId,
                                                                Text friendDrivername,
                                                                Callback callback) {
    return send<RequestDriverFriendAdd>(StringPack{driverUniqueId, friendDrivername},
                                        std::move(callback));
}

std::shared_ptr<RequestDriverFriendRemove> Server::DriverFriendRemove(Text driverUniqueId,
                                                                      Text friendDrivername,
                                                                      Callback callback) {
    // The pack is the same as for DriverFriendAdd; the request class alone selects removal.
    return send<RequestDriverFriendRemove>(StringPack{driverUniqueId, friendDrivername},
                                           std::move(callback));
}

std::shared_ptr<RequestDriverFriends> Server::DriverFriends(Text driverUniqueId,
                                                            Callback callback) {
    return send<RequestDriverFriends>(StringPack{driverUniqueId}, std::move(callback));
}

std::shared_ptr<RequestDriverGroups> Server::DriverGroups(Text driverUniqueId, Callback callback) {
    return send<RequestDriverGroups>(StringPack{driverUniqueId}, std::move(callback));
}

std::shared_ptr<RequestDriverFriendsHighscores> Server::DriverFriendsHighscores(
    Text driverUniqueId, OptionalText levelId, std::optional<int32_t> limit, bool withSteps,
    OptionalText type, Callback callback) {
    // Always five entries. With no level, a limit of 10 and no type, the pack is id, empty, 10,
    // withSteps, empty, so the limit is still third.
    return send<RequestDriverFriendsHighscores>(
        ValuePack{driverUniqueId, boxed(levelId), boxed(limit), withSteps, boxed(type)},
        std::move(callback));
}

std::shared_ptr<RequestCompetitionHighscores> Server::CompetitionHighscores(float value, Text type,
                                                                            Text levelId,
                                                                            bool withSteps,
                                                                            Callback callback) {
    // Here the type comes before the level, while DriverHighscore below has the level first. Both
    // are texts, so copying the order from one to the other would compile and send the wrong
    // values.
    return send<RequestCompetitionHighscores>(ValuePack{value, type, levelId, withSteps},
                                              std::move(callback));
}

std::shared_ptr<RequestDriverHighscore> Server::DriverHighscore(Text drivername, Text levelId,
                                                                Text type, Callback callback) {
    return send<RequestDriverHighscore>(ValuePack{drivername, levelId, type}, std::move(callback));
}

std::shared_ptr<RequestGroupHighscores> Server::GroupHighscores(Text groupname, Text levelId,
                                                                std::optional<int32_t> limit,
                                                                bool withSteps, Text type,
                                                                Callback callback) {
    // Only the limit may be absent; the level and the type are required, unlike in
    // DriverFriendsHighscores.
    return send<RequestGroupHighscores>(
        ValuePack{groupname, levelId, boxed(limit), withSteps, type}, std::move(callback));
}

std::shared_ptr<RequestGlobalHighscores> Server::GlobalHighscores(OptionalText levelId,
                                                                  std::optional<int32_t> limit,
                                                                  bool withSteps, Text type,
                                                                  Callback callback) {
    // Four entries, with no driver or group in front, so the level is first and the limit second.
    return send<RequestGlobalHighscores>(ValuePack{boxed(levelId), boxed(limit), withSteps, type},
                                         std::move(callback));
}

std::shared_ptr<RequestDriverHighscoreNew> Server::DriverHighscoreNew(
    Text driverUniqueId, Text name, Text levelId, float time, Text bike, const StepList& steps,
    Text type, int32_t stuntScore, float stuntWheelyTime, float stuntAirTime,
    int32_t stuntNumFrontFlips, int32_t stuntNumBackFlips, Callback callback) {
    // Twelve entries, with the steps sixth, between the bike and the type. The two stunt times are
    // neighbouring floats and the two flip counts neighbouring integers, so a swap within either
    // pair would go unnoticed by the compiler.
    return send<RequestDriverHighscoreNew>(
        ValuePack{driverUniqueId, name, levelId, time, bike, steps, type, stuntScore,
                  stuntWheelyTime, stuntAirTime, stuntNumFrontFlips, stuntNumBackFlips},
        std::move(callback));
}

std::shared_ptr<RequestGroupNew> Server::GroupNew(Text uniqueDriverId, Text groupname,
                                                  Text password, Callback callback) {
    // The id, group and password order is shared with GroupJoin and GroupLeave; the three calls
    // differ in their request class.
    return send<RequestGroupNew>(StringPack{uniqueDriverId, groupname, password},
                                 std::move(callback));
}

std::shared_ptr<RequestGroupJoin> Server::GroupJoin(Text driverUniqueId, Text groupname,
                                                    Text password, Callback callback) {
    return send<RequestGroupJoin>(StringPack{driverUniqueId, groupname, password},
                                  std::move(callback));
}

std::shared_ptr<RequestGroupLeave> Server::GroupLeave(Text driverUniqueId, Text groupname,
                                                      Text password, Callback callback) {
    return send<RequestGroupLeave>(StringPack{driverUniqueId, groupname, password},
                                   std::move(callback));
}

std::shared_ptr<RequestGroupAddDriver> Server::GroupAddDriver(Text driverUniqueId, Text drivername,
                                                              Text groupname, Text password,
                                                              Callback callback) {
    // Two drivers are involved: the unique id first, then the name of the driver to add. The group
    // and its password follow.
    return send<RequestGroupAddDriver>(StringPack{driverUniqueId, drivername, groupname, password},
                                       std::move(callback));
}

std::shared_ptr<RequestGroupRemoveDriver> Server::GroupRemoveDriver(Text driverUniqueId,
                                                                    Text drivername, Text groupname,
                                                                    Text password,
                                                                    Callback callback) {
    // Same four positions as GroupAddDriver, so a change to one pack should be checked against the
    // other.
    return send<RequestGroupRemoveDriver>(
        StringPack{driverUniqueId, drivername, groupname, password}, std::move(callback));
}

std::shared_ptr<RequestNewsletterNew> Server::NewsletterNew(Text email, Text source,
                                                            Callback callback) {
    return send<RequestNewsletterNew>(StringPack{email, source}, std::move(callback));
}

std::shared_ptr<RequestSupportRequestNew> Server::SupportRequestNew(Text email, Text details,
                                                                    Text device, Text saveGame,
                                                                    Text gameVersion,
                                                                    Text osVersion,
                                                                    Callback callback) {
    // The gameVersion here is the caller's own text, passed in the pack. It is separate from the
    // "gameVersion" value that the Request constructor puts in the form from Config::VERSION.
    return send<RequestSupportRequestNew>(
        StringPack{email, details, device, saveGame, gameVersion, osVersion}, std::move(callback));
}

std::shared_ptr<::Trelvex::Server::SupportRequestFixGet> Server::SupportRequestFixGet(
    Text supportRequestId, Callback callback) {
    // Inside this class the plain name means the member function, and Server:: would name the
    // class, so the type is spelled from the global namespace. The argument is passed as a single
    // text, not as a list with one entry.
    return send<::Trelvex::Server::SupportRequestFixGet>(supportRequestId, std::move(callback));
}

std::shared_ptr<RequestEventHighscoreNew> Server::EventHighscoreNew(
    Text eventUniqueId, Text driverUniqueId, Text levelId, float time, Text bike,
    const StepList& steps, Callback callback) {
    // Six entries, event first and steps last. Compared with DriverHighscoreNew there is no name,
    // type or stunt value, so the positions do not line up between the two.
    return send<RequestEventHighscoreNew>(
        ValuePack{eventUniqueId, driverUniqueId, levelId, time, bike, steps}, std::move(callback));
}

std::shared_ptr<RequestEventHighscore> Server::EventHighscore(Text eventUniqueId,
                                                              Text driverPublicUniqueId,
                                                              Callback callback) {
    // Takes driverPublicUniqueId where EventRank takes driverUniqueId. Both are plain texts, so
    // passing the wrong one compiles.
    return send<RequestEventHighscore>(ValuePack{eventUniqueId, driverPublicUniqueId},
                                       std::move(callback));
}

std::shared_ptr<RequestEvents> Server::Events(Callback callback) {
    // The reply's end times are worked out with a clock, which is why create attaches one to every
    // request.
    return send<RequestEvents>(std::monostate{}, std::move(callback));
}

std::shared_ptr<RequestEventTop> Server::EventTop(Text eventUniqueId, Callback callback) {
    return send<RequestEventTop>(ValuePack{eventUniqueId}, std::move(callback));
}

std::shared_ptr<RequestEventRank> Server::EventRank(Text eventUniqueId, Text driverUniqueId,
                                                    Callback callback) {
    // A driver without a ride is answered with RequestEventRank::ERROR_NO_RANK in Response::Error,
    // so the callback should check for that code before treating the reply as a failure.
    return send<RequestEventRank>(ValuePack{eventUniqueId, driverUniqueId}, std::move(callback));
}

std::shared_ptr<RequestEventWinnersUnconfirmed> Server::EventWinnersUnconfirmed(Callback callback) {
    return send<RequestEventWinnersUnconfirmed>(std::monostate{}, std::move(callback));
}

std::shared_ptr<RequestEventWinnerConfirm> Server::EventWinnerConfirm(Text eventUniqueId,
                                                                      Text driverUniqueId,
                                                                      Callback callback) {
    // The event comes before the driver, as in EventRank; the pack holds nothing else.
    return send<RequestEventWinnerConfirm>(ValuePack{eventUniqueId, driverUniqueId},
                                           std::move(callback));
}

}  // namespace Trelvex::Server
