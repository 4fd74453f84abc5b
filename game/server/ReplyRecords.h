/*
 * Holds the plain data structs that replies are read into, each a final type derived from
 * ReplyData with its own read method. Strings and lists start empty, and numbers and flags carry
 * an explicit starting value, so a record can be looked at before read has run. Several records
 * have the same members but are unrelated types, so one cannot be passed where another is
 * expected.
 */
#pragma once
// The reply record of every endpoint, read from the whole reply body by exact member name.
// A missing list or nested record makes the reply one without data.
#include <cstdint>
#include <string>
#include <vector>

#include "game/server/Response.h"
#include "game/server/data/DriverData.h"
#include "game/server/data/EventData.h"
#include "game/server/data/EventWinnerData.h"
#include "game/server/data/GroupData.h"
#include "game/server/data/HighscoreData.h"
#include "game/server/data/JsonFields.h"

namespace Trelvex::Server {

// Starts as false, so a record that was never read does not look like an answered ping.
struct PingData final : ReplyData {
    bool ping = false;
    void read(const Data::JsonFields& in);
};

// One version text per platform or store; a new one needs a field here and a matching line in
// read.
struct VersionsData final : ReplyData {
    std::string amazonVersion;
    std::string androidVersion;
    std::string blackberryVersion;
    std::string iosVersion;
    std::string universalWindowsVersion;
    std::string windows81PhoneVersion;
    std::string windows81DesktopVersion;
    std::string tizenVersion;
    void read(const Data::JsonFields& in);
};

struct SupportRequestNewData final : ReplyData {
    std::string supportRequestId;
    void read(const Data::JsonFields& in);
};

// The save game is held as the text received, with no decoding in this record.
struct SupportRequestFixGetData final : ReplyData {
    std::string saveGame;
    void read(const Data::JsonFields& in);
};

struct DriverNewData final : ReplyData {
    std::string driverUniqueId;
    std::string drivername;
    void read(const Data::JsonFields& in);
};

// Has the same two members as DriverNewData, so a change to the shape of one does not carry over
// to the other.
struct DriverChangeNameData final : ReplyData {
    std::string driverUniqueId;
    std::string drivername;
    void read(const Data::JsonFields& in);
};

// Carries the public id, a different member from the driverUniqueId of the two records above.
struct DriverFindData final : ReplyData {
    std::string driverPublicUniqueId;
    std::string drivername;
    void read(const Data::JsonFields& in);
};

struct DriverFriendAddData final : ReplyData {
    std::string driverPublicUniqueId;
    std::string drivername;
    void read(const Data::JsonFields& in);
};

struct DriverFriendRemoveData final : ReplyData {
    std::string drivername;
    void read(const Data::JsonFields& in);
};

// The list owns its elements by value, so copying the record copies every friend.
struct DriverFriendsData final : ReplyData {
    std::vector<Data::DriverData> friends;
    void read(const Data::JsonFields& in);
};

struct DriverGroupsData final : ReplyData {
    std::vector<Data::GroupData> groups;
    void read(const Data::JsonFields& in);
};

struct DriverFriendsHighscoresData final : ReplyData {
    std::vector<Data::HighscoreData> highscores;
    void read(const Data::JsonFields& in);
};

// Same shape as the friends' and global highscore records; only the type tells them apart.
struct CompetitionHighscoresData final : ReplyData {
    std::vector<Data::HighscoreData> highscores;
    void read(const Data::JsonFields& in);
};

// A nested record held by value, so it exists with its defaults even before anything is read.
struct DriverHighscoreData final : ReplyData {
    Data::HighscoreData highscore;
    void read(const Data::JsonFields& in);
};

// Unlike the other plain highscore lists, this one also names the group it belongs to.
struct GroupHighscoresData final : ReplyData {
    std::string groupname;
    std::vector<Data::HighscoreData> highscores;
    void read(const Data::JsonFields& in);
};

struct GlobalHighscoresData final : ReplyData {
    std::vector<Data::HighscoreData> highscores;
    void read(const Data::JsonFields& in);
};

struct DriverHighscoreNewData final : ReplyData {
    std::string levelId;
    std::string name;
    void read(const Data::JsonFields& in);
};

struct GroupNewData final : ReplyData {
    std::string groupname;
    std::string publicUniqueId;
    void read(const Data::JsonFields& in);
};

struct GroupJoinData final : ReplyData {
    std::string groupname;
    std::string publicUniqueId;
    void read(const Data::JsonFields& in);
};

// The outcome is a text that this record does not interpret.
struct GroupLeaveData final : ReplyData {
    std::string result;
    void read(const Data::JsonFields& in);
};

// Holds the id of a support request, not a result text as GroupRemoveDriverData does.
struct GroupAddDriverData final : ReplyData {
    std::string supportRequestId;
    void read(const Data::JsonFields& in);
};

struct GroupRemoveDriverData final : ReplyData {
    std::string result;
    void read(const Data::JsonFields& in);
};

struct NewsletterNewData final : ReplyData {
    std::string newsletterRegistrationId;
    void read(const Data::JsonFields& in);
};

struct EventHighscoreNewData final : ReplyData {
    std::string eventUniqueId;
    std::string levelId;
    std::string name;
    // Also 0 before reading, so 0 alone does not prove that the service sent a rank.
    int32_t rank = 0;
    void read(const Data::JsonFields& in);
};

struct EventHighscoreData final : ReplyData {
    Data::HighscoreData highscore;
    void read(const Data::JsonFields& in);
};

struct EventsData final : ReplyData {
    std::vector<Data::EventData> events;
    void read(const Data::JsonFields& in);
};

// The event id sits beside the list, so the scores can be matched to their event.
struct EventTopData final : ReplyData {
    std::string eventUniqueId;
    std::vector<Data::HighscoreData> highscores;
    void read(const Data::JsonFields& in);
};

struct EventRankData final : ReplyData {
    std::string eventUniqueId;
    int32_t rank = 0;
    // Whole thousandths of the unit that GetTimeAsFloat returns.
    int32_t time = 0;
    // The float divisor keeps the fraction: 63250 gives 63.25. A float holds whole numbers exactly
    // only up to 16777216, so larger times are rounded slightly; use time itself for exact
    // comparisons.
    float GetTimeAsFloat() const { return static_cast<float>(time) / 1000.0f; }
    void read(const Data::JsonFields& in);
};

// Its elements are EventWinnerData, so code written for HighscoreData lists does not take them.
struct EventWinnersUnconfirmedData final : ReplyData {
    std::vector<Data::EventWinnerData> winningHighscores;
    void read(const Data::JsonFields& in);
};

// Describes one win: the event, its type, the prize as text and the rank reached.
struct EventWinnerConfirmData final : ReplyData {
    std::string eventUniqueId;
    std::string eventType;
    std::string eventPrize;
    int32_t rank = 0;
    void read(const Data::JsonFields& in);
};

}  // namespace Trelvex::Server
