/*
 * Fills the reply records from the parsed reply body. Each read method pairs a JSON member name
 * with the struct field that receives it, and the field's type settles what kind of value is read.
 * The names are part of the service's format, so renaming a C++ field is harmless while changing a
 * quoted name is not. The read calls hand back no result here, so these methods do not branch on a
 * missing member.
 */
#include "game/server/ReplyRecords.h"

namespace Trelvex::Server {

void PingData::read(const Data::JsonFields& in) {
    in.read("ping", ping);
}

// All eight versions stay text; nothing is parsed or compared at this point.
void VersionsData::read(const Data::JsonFields& in) {
    in.read("amazonVersion", amazonVersion);
    in.read("androidVersion", androidVersion);
    in.read("blackberryVersion", blackberryVersion);
    in.read("iosVersion", iosVersion);
    in.read("universalWindowsVersion", universalWindowsVersion);
    in.read("windows81PhoneVersion", windows81PhoneVersion);
    in.read("windows81DesktopVersion", windows81DesktopVersion);
    in.read("tizenVersion", tizenVersion);
}

void SupportRequestNewData::read(const Data::JsonFields& in) {
    in.read("supportRequestId", supportRequestId);
}

void SupportRequestFixGetData::read(const Data::JsonFields& in) {
    in.read("saveGame", saveGame);
}

// The key is driverUniqueId here, while the find and friend-add replies use driverPublicUniqueId.
// They are separate members and cannot stand in for each other.
void DriverNewData::read(const Data::JsonFields& in) {
    in.read("driverUniqueId", driverUniqueId);
    in.read("drivername", drivername);
}

void DriverChangeNameData::read(const Data::JsonFields& in) {
    in.read("driverUniqueId", driverUniqueId);
    in.read("drivername", drivername);
}

void DriverFindData::read(const Data::JsonFields& in) {
    in.read("driverPublicUniqueId", driverPublicUniqueId);
    in.read("drivername", drivername);
}

void DriverFriendAddData::read(const Data::JsonFields& in) {
    in.read("driverPublicUniqueId", driverPublicUniqueId);
    in.read("drivername", drivername);
}

// This reply is read for a name only, without an id.
void DriverFriendRemoveData::read(const Data::JsonFields& in) {
    in.read("drivername", drivername);
}

void DriverFriendsData::read(const Data::JsonFields& in) {
    in.read("friends", friends);
}

void DriverGroupsData::read(const Data::JsonFields& in) {
    in.read("groups", groups);
}

void DriverFriendsHighscoresData::read(const Data::JsonFields& in) {
    in.read("highscores", highscores);
}

void CompetitionHighscoresData::read(const Data::JsonFields& in) {
    in.read("highscores", highscores);
}

// The key is singular and holds one nested record, unlike the "highscores" lists read by the
// neighbouring methods.
void DriverHighscoreData::read(const Data::JsonFields& in) {
    in.read("highscore", highscore);
}

void GroupHighscoresData::read(const Data::JsonFields& in) {
    in.read("groupname", groupname);
    in.read("highscores", highscores);
}

void GlobalHighscoresData::read(const Data::JsonFields& in) {
    in.read("highscores", highscores);
}

// The name arrives as "name", not as "drivername" as in the driver replies.
void DriverHighscoreNewData::read(const Data::JsonFields& in) {
    in.read("levelId", levelId);
    in.read("name", name);
}

// The id's key has no group prefix: plain publicUniqueId, the same as in the join reply.
void GroupNewData::read(const Data::JsonFields& in) {
    in.read("groupname", groupname);
    in.read("publicUniqueId", publicUniqueId);
}

void GroupJoinData::read(const Data::JsonFields& in) {
    in.read("groupname", groupname);
    in.read("publicUniqueId", publicUniqueId);
}

void GroupLeaveData::read(const Data::JsonFields& in) {
    in.read("result", result);
}

// Reads a support request id, whereas the matching remove reply reads a result text.
void GroupAddDriverData::read(const Data::JsonFields& in) {
    in.read("supportRequestId", supportRequestId);
}

void GroupRemoveDriverData::read(const Data::JsonFields& in) {
    in.read("result", result);
}

void NewsletterNewData::read(const Data::JsonFields& in) {
    in.read("newsletterRegistrationId", newsletterRegistrationId);
}

// Three texts and one integer: rank goes into an int32_t.
void EventHighscoreNewData::read(const Data::JsonFields& in) {
    in.read("eventUniqueId", eventUniqueId);
    in.read("levelId", levelId);
    in.read("name", name);
    in.read("rank", rank);
}

void EventHighscoreData::read(const Data::JsonFields& in) {
    in.read("highscore", highscore);
}

void EventsData::read(const Data::JsonFields& in) {
    in.read("events", events);
}

void EventTopData::read(const Data::JsonFields& in) {
    in.read("eventUniqueId", eventUniqueId);
    in.read("highscores", highscores);
}

// The time is taken as the integer sent; GetTimeAsFloat does the scaling when asked.
void EventRankData::read(const Data::JsonFields& in) {
    in.read("eventUniqueId", eventUniqueId);
    in.read("rank", rank);
    in.read("time", time);
}

// This list has its own key, winningHighscores, and its own element type, EventWinnerData instead
// of HighscoreData.
void EventWinnersUnconfirmedData::read(const Data::JsonFields& in) {
    in.read("winningHighscores", winningHighscores);
}

// The prize is read as text and rank as an integer.
void EventWinnerConfirmData::read(const Data::JsonFields& in) {
    in.read("eventUniqueId", eventUniqueId);
    in.read("eventType", eventType);
    in.read("eventPrize", eventPrize);
    in.read("rank", rank);
}

}  // namespace Trelvex::Server
