#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Trelvex::Service {

enum class Endpoint {
    Ping,
    Versions,
    DriverNew,
    DriverChangeName,
    DriverFind,
    DriverFriendAdd,
    DriverFriendRemove,
    DriverFriends,
    DriverGroups,
    DriverFriendsHighscores,
    CompetitionHighscores,
    DriverHighscore,
    GroupHighscores,
    GlobalHighscores,
    DriverHighscoreNew,
    GroupNew,
    GroupJoin,
    GroupLeave,
    GroupAddDriver,
    GroupRemoveDriver,
    NewsletterNew,
    SupportRequestNew,
    SupportRequestFixGet,
    EventHighscoreNew,
    EventHighscore,
    Events,
    EventTop,
    EventRank,
    EventWinnersUnconfirmed,
    EventWinnerConfirm,
};

// What a body may and must carry besides the three members every call has.
struct EndpointSpec {
    Endpoint endpoint;
    std::string_view path;
    std::vector<std::string_view> required;
    std::vector<std::string_view> optional;
};

const std::vector<EndpointSpec>& endpointSpecs();
// Nothing for a path the service does not offer.
const EndpointSpec* findEndpoint(std::string_view path);

}  // namespace Trelvex::Service
