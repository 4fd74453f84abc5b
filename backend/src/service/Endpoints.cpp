/*
 * One fixed table ties each endpoint's enum value to its path and to two lists of field names, and
 * findEndpoint looks a path up in it. The table is built on first use and never changes
 * afterwards, so references and pointers into it stay valid until the program's static objects are
 * destroyed, and threads can read it without a lock.
 */
#include "backend/src/service/Endpoints.h"

namespace Trelvex::Service {

const std::vector<EndpointSpec>& endpointSpecs() {
    using E = Endpoint;
    // Field names are literal and differ between rows: group/new lists uniqueDriverId where
    // group/join lists driverUniqueId, so check the spelling before copying a row.
    static const std::vector<EndpointSpec> specs = {
        {E::Ping, "ping", {}, {}},
        {E::Versions, "versions", {}, {}},
        {E::DriverNew, "driver/new", {}, {"drivername", "force"}},
        {E::DriverChangeName, "driver/change/name", {"driverUniqueId", "drivername"}, {}},
        {E::DriverFind, "driver/find", {"drivername"}, {}},
        {E::DriverFriendAdd, "driver/friend/add", {"driverUniqueId", "friendDrivername"}, {}},
        {E::DriverFriendRemove, "driver/friend/remove", {"driverUniqueId", "friendDrivername"}, {}},
        {E::DriverFriends, "driver/friends", {"driverUniqueId"}, {}},
        {E::DriverGroups, "driver/groups", {"driverUniqueId"}, {}},
        {E::DriverFriendsHighscores,
         "driver/friends/highscores",
         {"driverUniqueId", "withSteps"},
         {"levelId", "limit", "type"}},
        {E::CompetitionHighscores,
         "competition/highscores",
         {"value", "type", "levelId", "withSteps"},
         {}},
        {E::DriverHighscore, "driver/highscore", {"drivername", "levelId", "type"}, {}},
        {E::GroupHighscores,
         "group/highscores",
         {"groupname", "levelId", "withSteps", "type"},
         {"limit"}},
        {E::GlobalHighscores, "global/highscores", {"withSteps", "type"}, {"levelId", "limit"}},
        {E::DriverHighscoreNew,
         "driver/highscore/new",
         {"driverUniqueId", "name", "levelId", "time", "bike", "steps", "type", "stuntScore",
          "stuntWheelyTime", "stuntAirTime", "stuntNumFrontFlips", "stuntNumBackFlips"},
         {}},
        {E::GroupNew, "group/new", {"uniqueDriverId", "groupname", "password"}, {}},
        {E::GroupJoin, "group/join", {"driverUniqueId", "groupname", "password"}, {}},
        {E::GroupLeave, "group/leave", {"driverUniqueId", "groupname"}, {}},
        {E::GroupAddDriver,
         "group/add/driver",
         {"driverUniqueId", "drivername", "groupname", "password"},
         {}},
        {E::GroupRemoveDriver,
         "group/remove/driver",
         {"driverUniqueId", "drivername", "groupname", "password"},
         {}},
        {E::NewsletterNew, "newsletter/new", {"email", "source"}, {}},
        {E::SupportRequestNew,
         "support/request/new",
         {"email", "details", "device", "saveGame", "osVersion"},
         {}},
        {E::SupportRequestFixGet, "support/request/fix/get", {"supportRequestId"}, {}},
        {E::EventHighscoreNew,
         "event/highscore/new",
         {"eventUniqueId", "driverUniqueId", "levelId", "time", "bike", "steps"},
         {}},
        {E::EventHighscore, "event/highscore", {"eventUniqueId", "driverPublicUniqueId"}, {}},
        {E::Events, "events", {}, {}},
        {E::EventTop, "event/top", {"eventUniqueId"}, {}},
        {E::EventRank, "event/rank", {"eventUniqueId", "driverUniqueId"}, {}},
        {E::EventWinnersUnconfirmed, "event/winners/unconfirmed", {}, {}},
        {E::EventWinnerConfirm, "event/winner/confirm", {"eventUniqueId", "driverUniqueId"}, {}},
    };
    return specs;
}

// Gives nullptr for an unknown path, which callers must test for. The result points into the
// shared table and must not be freed.
const EndpointSpec* findEndpoint(std::string_view path) {
    // Iterating by reference is essential, because the address of a copy would dangle after the
    // return.
    for (const auto& spec : endpointSpecs()) {
        // The whole path has to match, so "driver/highscore" is never taken for
        // "driver/highscore/new" and the order of the rows does not matter. A leading slash, as in
        // "/ping", finds nothing.
        if (spec.path == path)
            return &spec;
    }
    return nullptr;
}

}  // namespace Trelvex::Service
