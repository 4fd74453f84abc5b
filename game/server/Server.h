/*
 * Turns game-level calls into HTTP requests that share one HttpClient, one id counter and one
 * clock. A factory hands back its concrete request object straight away, while the outcome arrives
 * through the callback once the client is polled. drainCompletions() does that polling, called by
 * hand or by the hook from drainEachFrame(), so one of the two has to run regularly for callbacks
 * to arrive. Malformed arguments report before the factory returns, so a callback must not rely on
 * the caller having stored the returned pointer yet.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/runtime/FrameLoop.h"
#include "game/server/Requests.h"
#include "game/server/ServerSettings.h"

namespace Trelvex::Server {

// The game's online service: one factory per call. Each factory takes the next request id,
// packs its arguments, sends, and returns the request; the callback runs later on the main
// thread, from drainCompletions(), or at once when the arguments are malformed.
class Server final {
public:
    static constexpr const char* VERSION = "1.*";

    // The clock (for event end times) must outlive the server; none means the system clock.
    explicit Server(const ServerSettings& settings, const engine::Clock* clock = nullptr);

    std::string Url;
    std::string ApiKey;
    // Holds the next id to hand out, not the last one used. It is a plain int with no lock, so ids
    // have to be taken on one thread.
    int requestCounter = 1;

    // Post-increment: the first call returns 1 and leaves 2 for the next, so no two requests of
    // one server share an id until the int runs out.
    int getNewId() { return requestCounter++; }

    // Between frames, on the main thread: runs the callbacks of every finished request.
    size_t drainCompletions() { return http_.poll(); }
    // Makes the frame loop drain completions at the start of every frame. Remove the hook
    // (FrameLoop::removeFrameStartHook) before the server goes away.
    engine::HookId drainEachFrame(engine::FrameLoop& loop) {
        // The hook captures this, so the server must stay at the same address while the hook is
        // registered. The returned id is the handle for removing it, so the caller has to keep it.
        return loop.addFrameStartHook([this] { drainCompletions(); });
    }
    // Requests sent whose callback has not run yet.
    size_t pendingRequests() const { return http_.pending(); }

    using Callback = OnServerResponse;
    using Text = const std::string&;
    using OptionalText = const std::optional<std::string>&;

    std::shared_ptr<RequestPing> Ping(Callback callback);
    std::shared_ptr<RequestVersions> Versions(Callback callback);
    // An absent name is std::nullopt, which is a different value from an empty string.
    std::shared_ptr<RequestDriverNew> DriverNew(OptionalText drivername, bool force,
                                                Callback callback);
    std::shared_ptr<RequestDriverChangeName> DriverChangeName(Text driverUniqueId, Text drivername,
                                                              Callback callback);
    std::shared_ptr<RequestDriverFind> DriverFind(Text drivername, Callback callback);
    std::shared_ptr<RequestDriverFriendAdd> DriverFriendAdd(Text driverUniqueId,
                                                            Text friendDrivername,
                                                            Callback callback);
    std::shared_ptr<RequestDriverFriendRemove> DriverFriendRemove(Text driverUniqueId,
                                                                  Text friendDrivername,
                                                                  Callback callback);
    std::shared_ptr<RequestDriverFriends> DriverFriends(Text driverUniqueId, Callback callback);
    std::shared_ptr<RequestDriverGroups> DriverGroups(Text driverUniqueId, Callback callback);
    // Level, limit and type can each be left out here; a limit of 0 is a value, not an absent
    // limit. Ask for withSteps when the rides are meant for ServerHighscoreCache, because
    // AddHighscoreData() refuses a ride without steps.
    std::shared_ptr<RequestDriverFriendsHighscores> DriverFriendsHighscores(
        Text driverUniqueId, OptionalText levelId, std::optional<int32_t> limit, bool withSteps,
        OptionalText type, Callback callback);
    std::shared_ptr<RequestCompetitionHighscores> CompetitionHighscores(float value, Text type,
                                                                        Text levelId,
                                                                        bool withSteps,
                                                                        Callback callback);
    std::shared_ptr<RequestDriverHighscore> DriverHighscore(Text drivername, Text levelId,
                                                            Text type, Callback callback);
    std::shared_ptr<RequestGroupHighscores> GroupHighscores(Text groupname, Text levelId,
                                                            std::optional<int32_t> limit,
                                                            bool withSteps, Text type,
                                                            Callback callback);
    // Unlike GroupHighscores(), the level may be absent here, while the type is required.
    std::shared_ptr<RequestGlobalHighscores> GlobalHighscores(OptionalText levelId,
                                                              std::optional<int32_t> limit,
                                                              bool withSteps, Text type,
                                                              Callback callback);
    // The time is a float, whereas HighscoreData holds whole milliseconds, so a downloaded time
    // cannot be passed back unconverted. The steps go in as plain poses; encodeStepsForUpload()
    // defines their form on the wire.
    std::shared_ptr<RequestDriverHighscoreNew> DriverHighscoreNew(
        Text driverUniqueId, Text name, Text levelId, float time, Text bike, const StepList& steps,
        Text type, int32_t stuntScore, float stuntWheelyTime, float stuntAirTime,
        int32_t stuntNumFrontFlips, int32_t stuntNumBackFlips, Callback callback);
    std::shared_ptr<RequestGroupNew> GroupNew(Text uniqueDriverId, Text groupname, Text password,
                                              Callback callback);
    std::shared_ptr<RequestGroupJoin> GroupJoin(Text driverUniqueId, Text groupname, Text password,
                                                Callback callback);
    std::shared_ptr<RequestGroupLeave> GroupLeave(Text driverUniqueId, Text groupname,
                                                  Text password, Callback callback);
    // All four texts have the same type, so the compiler accepts them in a wrong order. The acting
    // driver is given by unique id, the driver to add by name, and the group's name comes before
    // its password.
    std::shared_ptr<RequestGroupAddDriver> GroupAddDriver(Text driverUniqueId, Text drivername,
                                                          Text groupname, Text password,
                                                          Callback callback);
    std::shared_ptr<RequestGroupRemoveDriver> GroupRemoveDriver(Text driverUniqueId,
                                                                Text drivername, Text groupname,
                                                                Text password, Callback callback);
    std::shared_ptr<RequestNewsletterNew> NewsletterNew(Text email, Text source, Callback callback);
    std::shared_ptr<RequestSupportRequestNew> SupportRequestNew(Text email, Text details,
                                                                Text device, Text saveGame,
                                                                Text gameVersion, Text osVersion,
                                                                Callback callback);
    // The return type is fully qualified because this method has the same name as the request
    // class: inside Server the bare name means the method, and the declaration would not compile.
    std::shared_ptr<::Trelvex::Server::SupportRequestFixGet> SupportRequestFixGet(
        Text supportRequestId, Callback callback);
    // Takes no type or stunt values, unlike DriverHighscoreNew(); the event id comes first
    // instead.
    std::shared_ptr<RequestEventHighscoreNew> EventHighscoreNew(Text eventUniqueId,
                                                                Text driverUniqueId, Text levelId,
                                                                float time, Text bike,
                                                                const StepList& steps,
                                                                Callback callback);
    // Looks the driver up by public id, while EventHighscoreNew() and EventRank() take the unique
    // id. Both are plain strings, so a mix-up compiles.
    std::shared_ptr<RequestEventHighscore> EventHighscore(Text eventUniqueId,
                                                          Text driverPublicUniqueId,
                                                          Callback callback);
    std::shared_ptr<RequestEvents> Events(Callback callback);
    std::shared_ptr<RequestEventTop> EventTop(Text eventUniqueId, Callback callback);
    std::shared_ptr<RequestEventRank> EventRank(Text eventUniqueId, Text driverUniqueId,
                                                Callback callback);
    std::shared_ptr<RequestEventWinnersUnconfirmed> EventWinnersUnconfirmed(Callback callback);
    std::shared_ptr<RequestEventWinnerConfirm> EventWinnerConfirm(Text eventUniqueId,
                                                                  Text driverUniqueId,
                                                                  Callback callback);

private:
    // RequestClass appears only in the return type, so it cannot be deduced and each call has to
    // name it.
    template <class RequestClass>
    std::shared_ptr<RequestClass> send(ParameterPack pack, Callback callback);
    template <class RequestClass>
    std::shared_ptr<RequestClass> create();

    // Declared before clock_ and http_ because members are built in this order and destroyed in
    // reverse: the fallback clock exists before the reference can bind to it and outlasts the HTTP
    // client.
    engine::SystemClock systemClock_;
    // A reference is bound once, in the constructor, so the clock cannot be swapped later and a
    // Server cannot be assigned to.
    const engine::Clock& clock_;
    engine::HttpClient http_;
};

}  // namespace Trelvex::Server
