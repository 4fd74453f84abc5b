/*
 * Turns a PlayerData into the save game's JSON text and back. Saving runs from serializePlayerData
 * through playerDataToJson, which calls one small writer per nested type; loading runs from
 * parsePlayerData through playerDataFromJson and the matching readers. Each reader starts from a
 * default object and overwrites only what the JSON holds, so an absent member keeps its default,
 * while a value of the wrong kind throws and ends the whole load. Writer and reader are tied
 * together only by the key strings, so a key has to change in both.
 */
#include "game/data/PlayerDataJson.h"

#include "engine/platform/Log.h"
#include "game/data/StoreValues.h"
#include "game/ghosts/RecordingJson.h"

namespace Trelvex {
namespace {

// An absent value is written as null, so the key is in the file either way and readOptionalString
// turns it back into "absent".
OrderedJson optionalString(const std::optional<std::string>& value) {
    return value ? OrderedJson(*value) : OrderedJson();
}

OrderedJson vec4ToJson(const Vec4& v) {
    OrderedJson j = OrderedJson::object();
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
    j["w"] = v.w;
    return j;
}

// A missing or null place leaves all four numbers as they were, and an object with only some of
// them changes just those. Anything else, such as an array, throws with the key in the message.
void readVec4(const nlohmann::json& object, std::string_view key, Vec4& out) {
    if (const auto* value = findMember(object, key)) {
        requireObject(*value, key);
        readInt32(*value, "x", out.x);
        readInt32(*value, "y", out.y);
        readInt32(*value, "z", out.z);
        readInt32(*value, "w", out.w);
    }
}

// The star limits are left out on purpose of size and meaning: they are not progress, and
// PlayerData::AddRegion sets them again on levels that were loaded.
OrderedJson levelToJson(const PlayerLevel& level) {
    OrderedJson j = OrderedJson::object();
    j["type"] = static_cast<int32_t>(level.type);
    j["nr"] = level.nr;
    j["l"] = level.l;
    // The text reads back to the same float, so a time of exactly NOT_FINISHED still equals it
    // after a reload and finishedCareerLevels does not count the level.
    j["pbt"] = jsonFromFloat(level.pbt);
    return j;
}

PlayerLevel levelFromJson(const nlohmann::json& object) {
    requireObject(object, "level");
    PlayerLevel level;
    // The number starts as the default type, so a level without "type" keeps it. The range is
    // checked before the cast, because a 2 would otherwise become a type that matches neither
    // career nor crazy.
    int32_t type = static_cast<int32_t>(level.type);
    readInt32(object, "type", type);
    if (type != 0 && type != 1) {
        throw JsonFieldError("type: expected 0 (career) or 1 (crazy)");
    }
    level.type = static_cast<PlayerLevel::Type>(type);
    readInt32(object, "nr", level.nr);
    readBool(object, "l", level.l);
    readFloat(object, "pbt", level.pbt);
    return level;
}

OrderedJson regionToJson(const PlayerRegion& region) {
    OrderedJson j = OrderedJson::object();
    j["nr"] = region.nr;
    j["l"] = region.l;
    OrderedJson levels = OrderedJson::array();
    for (const auto& level : region.levels) {
        levels.push_back(levelToJson(level));
    }
    j["levels"] = std::move(levels);
    return j;
}

// Levels keep the order of the array, which PlayerData::GetLastUnlockedLevel relies on. A region
// without "levels" is accepted and has none, but a null inside the array throws.
PlayerRegion regionFromJson(const nlohmann::json& object) {
    requireObject(object, "region");
    PlayerRegion region;
    readInt32(object, "nr", region.nr);
    readBool(object, "l", region.l);
    if (const auto* levels = findArray(object, "levels")) {
        for (const auto& level : *levels) {
            region.levels.push_back(levelFromJson(level));
        }
    }
    return region;
}

// Price, ratings and requirements are not written; PlayerData::AddBike copies them onto the loaded
// bike with the same id.
OrderedJson bikeToJson(const PlayerBike& bike) {
    OrderedJson j = OrderedJson::object();
    j["id"] = bike.id;
    j["l"] = bike.l;
    j["u0"] = bike.u0;
    j["u1"] = bike.u1;
    j["u2"] = bike.u2;
    j["u3"] = bike.u3;
    return j;
}

PlayerBike bikeFromJson(const nlohmann::json& object) {
    requireObject(object, "bike");
    PlayerBike bike;
    readInt32(object, "id", bike.id);
    readBool(object, "l", bike.l);
    readInt32(object, "u0", bike.u0);
    readInt32(object, "u1", bike.u1);
    readInt32(object, "u2", bike.u2);
    readInt32(object, "u3", bike.u3);
    return bike;
}

OrderedJson eventToJson(const PlayerEvent& event) {
    OrderedJson j = OrderedJson::object();
    j["uid"] = event.uid;
    j["t"] = event.t;
    j["lid"] = event.lid;
    j["e"] = event.e;
    j["prr"] = event.prr;
    j["p"] = event.p;
    j["r"] = event.r;
    j["pbt"] = jsonFromFloat(event.pbt);
    j["pu"] = event.pu;
    return j;
}

PlayerEvent eventFromJson(const nlohmann::json& object) {
    requireObject(object, "event");
    PlayerEvent event;
    readString(object, "uid", event.uid);
    readString(object, "t", event.t);
    readString(object, "lid", event.lid);
    readBool(object, "e", event.e);
    readBool(object, "prr", event.prr);
    readString(object, "p", event.p);
    readInt32(object, "r", event.r);
    readFloat(object, "pbt", event.pbt);
    readBool(object, "pu", event.pu);
    return event;
}

// Starting from an explicit array makes an empty list come out as [] and not as null.
template <typename T, typename ToJson>
OrderedJson listToJson(const std::list<T>& list, ToJson toJson) {
    OrderedJson array = OrderedJson::array();
    for (const auto& item : list) {
        array.push_back(toJson(item));
    }
    return array;
}

// Appends without clearing, so `out` should be empty on entry, as the lists of a new PlayerData
// are. Nothing is merged: with two entries of one id both stay, and the lookups find the first.
template <typename T, typename FromJson>
void readList(const nlohmann::json& object, std::string_view key, std::list<T>& out,
              FromJson fromJson) {
    if (const auto* array = findArray(object, key)) {
        for (const auto& element : *array) {
            out.push_back(fromJson(element));
        }
    }
}

}  // namespace

// The members follow their declaration order in PlayerData, and those marked "not saved" there are
// skipped. A new saved member needs a line here and one in playerDataFromJson; if either is
// missing, it falls back to its default at every load.
OrderedJson playerDataToJson(const PlayerData& d) {
    OrderedJson j = OrderedJson::object();
    j["aMessage"] = d.aMessage;
    j["gameVersion"] = d.gameVersion;
    j["gas"] = d.gas;
    j["coins"] = d.coins;
    j["lggt"] = d.lggt;
    j["gma"] = d.gma;
    j["sbi"] = d.sbi;
    j["sr"] = d.sr;
    j["sl"] = d.sl;
    j["touchScale"] = jsonFromFloat(d.touchScale);
    j["touchBreak"] = vec4ToJson(d.touchBreak);
    j["touchSpeed"] = vec4ToJson(d.touchSpeed);
    j["touchTiltLeft"] = vec4ToJson(d.touchTiltLeft);
    j["touchTiltRight"] = vec4ToJson(d.touchTiltRight);
    j["touchBoost"] = vec4ToJson(d.touchBoost);
    j["touchLayoutStored"] = d.touchLayoutStored;
    j["unlockedDecos"] = d.unlockedDecos;
    j["equippedDecos"] = d.equippedDecos;
    j["crazyLevelsAvailable"] = d.crazyLevelsAvailable;
    j["crazyLevelsShownAtLeastOnce"] = d.crazyLevelsShownAtLeastOnce;
    j["eventsAvailable"] = d.eventsAvailable;
    j["eventsIntroShown"] = d.eventsIntroShown;
    j["bikeShopAvailable"] = d.bikeShopAvailable;
    j["bikeShopIntroShown"] = d.bikeShopIntroShown;
    j["ratingDialogShown1"] = d.ratingDialogShown1;
    j["ratingDialogShown2"] = d.ratingDialogShown2;
    j["ratingDialogShown3"] = d.ratingDialogShown3;
    j["ratingDialogShown4"] = d.ratingDialogShown4;
    j["ratingDialogShown5"] = d.ratingDialogShown5;
    j["ratingDone"] = d.ratingDone;
    j["newsletterDone"] = d.newsletterDone;
    j["storeShownAtLeastOnce"] = d.storeShownAtLeastOnce;
    j["soundOn"] = d.soundOn;
    j["shareStarsLevels"] = d.shareStarsLevels;
    j["facebookLikeDialogShown1"] = d.facebookLikeDialogShown1;
    j["facebookLikeDialogShown2"] = d.facebookLikeDialogShown2;
    j["facebookLikeDialogShown3"] = d.facebookLikeDialogShown3;
    j["facebookLikeDone"] = d.facebookLikeDone;
    j["upgradesPurchased"] = d.upgradesPurchased;
    j["pre50User"] = d.pre50User;
    j["hintBehindTheScenesShown"] = d.hintBehindTheScenesShown;
    j["hintWatchAllShown"] = d.hintWatchAllShown;
    j["beatenGhosts"] = d.beatenGhosts;
    j["crashes"] = d.crashes;
    j["daysPlayed"] = d.daysPlayed;
    j["dpiar"] = d.dpiar;
    j["daysPlayedInARowMax"] = d.daysPlayedInARowMax;
    j["lastPlayedDay"] = d.lastPlayedDay;
    j["lastPlayedMonth"] = d.lastPlayedMonth;
    j["lastPlayedYear"] = d.lastPlayedYear;
    j["watchedAds"] = d.watchedAds;
    j["multiplayerWins"] = d.multiplayerWins;
    j["beatenFriends"] = d.beatenFriends;
    j["beatenFriendsInRegion"] = d.beatenFriendsInRegion;
    j["bootups"] = d.bootups;
    j["lastHighscorePlayerName"] = optionalString(d.lastHighscorePlayerName);
    j["clientUniqueId"] = optionalString(d.clientUniqueId);
    j["clientPlayerName"] = optionalString(d.clientPlayerName);
    j["adsShownForCoinRewardToday"] = d.adsShownForCoinRewardToday;
    j["recordings"] = listToJson(d.recordings, recordingToJson);
    j["regions"] = listToJson(d.regions, regionToJson);
    j["bikes"] = listToJson(d.bikes, bikeToJson);
    j["events"] = listToJson(d.events, eventToJson);
    return j;
}

// The -1 puts everything on one line without spaces, and the false keeps letters outside ASCII as
// UTF-8 instead of escaping them.
std::string serializePlayerData(const PlayerData& data) {
    // A name typed with broken UTF-8 is saved with replacement characters instead of failing
    // every later save.
    return playerDataToJson(data).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// Keys that no reader asks for are ignored, and are gone after the next save. On a throw the
// half-filled object is lost with it, so a caller gets either a complete PlayerData or an
// exception.
PlayerData playerDataFromJson(const nlohmann::json& j) {
    requireObject(j, "savegame");
    PlayerData d;
    readString(j, "aMessage", d.aMessage);
    readString(j, "gameVersion", d.gameVersion);
    readInt32(j, "gas", d.gas);
    readInt32(j, "coins", d.coins);
    readInt32(j, "lggt", d.lggt);
    readInt32(j, "gma", d.gma);
    readInt32(j, "sbi", d.sbi);
    // Region and level are stored directly and not through their setters, whose lock checks would
    // find no regions yet: those are read near the end.
    readInt32(j, "sr", d.sr);
    readInt32(j, "sl", d.sl);
    readFloat(j, "touchScale", d.touchScale);
    readVec4(j, "touchBreak", d.touchBreak);
    readVec4(j, "touchSpeed", d.touchSpeed);
    readVec4(j, "touchTiltLeft", d.touchTiltLeft);
    readVec4(j, "touchTiltRight", d.touchTiltRight);
    readVec4(j, "touchBoost", d.touchBoost);
    // Saves from before the flag knew a stored layout only by a brake place off the corner.
    d.touchLayoutStored = !d.touchBreak.isZero();
    // Read after the guess above, so a stored flag wins over it: true with a brake place of all
    // zeros stays true. Without the flag the guess remains, which is why touchBreak has to be read
    // before both.
    readBool(j, "touchLayoutStored", d.touchLayoutStored);
    readString(j, "unlockedDecos", d.unlockedDecos);
    readString(j, "equippedDecos", d.equippedDecos);
    // The pairs hold pointers so that the call works on the strings inside `d`, not on copies. An
    // unknown hat costs only a log line each and does not fail the load.
    for (auto [key, text] : {std::pair{"unlockedDecos", &d.unlockedDecos},
                             std::pair{"equippedDecos", &d.equippedDecos}}) {
        for (const std::string& unknown :
             PlayerDecorationSerializer::DropUnknownDecorations(*text)) {
            engine::Log::warning(std::string("Load SaveGame: unknown hat ") + unknown + " in " +
                                 key + " dropped");
        }
    }
    readBool(j, "crazyLevelsAvailable", d.crazyLevelsAvailable);
    readBool(j, "crazyLevelsShownAtLeastOnce", d.crazyLevelsShownAtLeastOnce);
    readBool(j, "eventsAvailable", d.eventsAvailable);
    readBool(j, "eventsIntroShown", d.eventsIntroShown);
    readBool(j, "bikeShopAvailable", d.bikeShopAvailable);
    readBool(j, "bikeShopIntroShown", d.bikeShopIntroShown);
    readBool(j, "ratingDialogShown1", d.ratingDialogShown1);
    readBool(j, "ratingDialogShown2", d.ratingDialogShown2);
    readBool(j, "ratingDialogShown3", d.ratingDialogShown3);
    readBool(j, "ratingDialogShown4", d.ratingDialogShown4);
    readBool(j, "ratingDialogShown5", d.ratingDialogShown5);
    readBool(j, "ratingDone", d.ratingDone);
    readBool(j, "newsletterDone", d.newsletterDone);
    readBool(j, "storeShownAtLeastOnce", d.storeShownAtLeastOnce);
    readBool(j, "soundOn", d.soundOn);
    readInt32(j, "shareStarsLevels", d.shareStarsLevels);
    readBool(j, "facebookLikeDialogShown1", d.facebookLikeDialogShown1);
    readBool(j, "facebookLikeDialogShown2", d.facebookLikeDialogShown2);
    readBool(j, "facebookLikeDialogShown3", d.facebookLikeDialogShown3);
    readBool(j, "facebookLikeDone", d.facebookLikeDone);
    readInt32(j, "upgradesPurchased", d.upgradesPurchased);
    readBool(j, "pre50User", d.pre50User);
    readBool(j, "hintBehindTheScenesShown", d.hintBehindTheScenesShown);
    readBool(j, "hintWatchAllShown", d.hintWatchAllShown);
    readInt32(j, "beatenGhosts", d.beatenGhosts);
    readInt32(j, "crashes", d.crashes);
    readInt32(j, "daysPlayed", d.daysPlayed);
    readInt32(j, "dpiar", d.dpiar);
    readInt32(j, "daysPlayedInARowMax", d.daysPlayedInARowMax);
    // Without a stored date the default 1 January 1970 remains, so the next CountDayPlayed sees a
    // long gap, counts the day and starts the streak at 1.
    readInt32(j, "lastPlayedDay", d.lastPlayedDay);
    readInt32(j, "lastPlayedMonth", d.lastPlayedMonth);
    readInt32(j, "lastPlayedYear", d.lastPlayedYear);
    readInt32(j, "watchedAds", d.watchedAds);
    readInt32(j, "multiplayerWins", d.multiplayerWins);
    readInt32(j, "beatenFriends", d.beatenFriends);
    readInt32(j, "beatenFriendsInRegion", d.beatenFriendsInRegion);
    readInt32(j, "bootups", d.bootups);
    readOptionalString(j, "lastHighscorePlayerName", d.lastHighscorePlayerName);
    readOptionalString(j, "clientUniqueId", d.clientUniqueId);
    readOptionalString(j, "clientPlayerName", d.clientPlayerName);
    readInt32(j, "adsShownForCoinRewardToday", d.adsShownForCoinRewardToday);
    readList(j, "recordings", d.recordings, recordingFromJson);
    readList(j, "regions", d.regions, regionFromJson);
    readList(j, "bikes", d.bikes, bikeFromJson);
    readList(j, "events", d.events, eventFromJson);
    // Comes after the readers so that it works on the loaded values; a member read below this call
    // would miss it.
    clampStoreValues(d);
    return d;
}

// Text that is not JSON throws the library's parse_error, not JsonFieldError, so a caller has to
// handle both; std::exception covers them. The plain json type is enough here, since members are
// looked up by key and their order does not matter.
PlayerData parsePlayerData(std::string_view text) {
    return playerDataFromJson(nlohmann::json::parse(text));
}

}  // namespace Trelvex
