#pragma once
// The calls the online service offers: the one list the game's client and the service share.

namespace Trelvex {

// Every call the service offers.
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

}  // namespace Trelvex
