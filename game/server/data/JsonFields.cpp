/*
 * Reads typed members out of one reply object and filters the text among them by member name. The
 * string overloads fetch the value first and then pass it to makeSafe, which leaves payloads
 * alone, throws for a malformed token and cleans the rest to a length limit. Numbers and booleans
 * skip that filter. A throw from here passes through the record's own read and leaves that record
 * partly filled.
 */
#include "game/server/data/JsonFields.h"

#include <array>

#include "common/SafeText.h"
#include "game/data/JsonFields.h"

namespace Trelvex::Server::Data {
namespace {

// Members that carry data of their own, checked where they are decoded (Base64 of a save
// game or of ride steps), and never drawn.
constexpr std::array<std::string_view, 2> kPayloads = {"steps", "saveGame"};
// Names are compared exactly, case included, which is why both spellings of the driver's name are
// listed. A name found in no table is cleaned to MESSAGE_LIMIT instead.
constexpr std::array<std::string_view, 4> kNames = {"drivername", "driverName", "name",
                                                    "groupname"};
// Ids, level ids, kinds and numbers as text: used as keys and sent back, so they are refused
// rather than changed when they are not plain tokens.
constexpr std::array<std::string_view, 22> kTokens = {"driverUniqueId",
                                                      "publicUniqueId",
                                                      "driverPublicUniqueId",
                                                      "eventUniqueId",
                                                      "uniqueId",
                                                      "levelId",
                                                      "supportRequestId",
                                                      "newsletterRegistrationId",
                                                      "bike",
                                                      "type",
                                                      "prize",
                                                      "eventType",
                                                      "eventPrize",
                                                      "time",
                                                      "amazonVersion",
                                                      "androidVersion",
                                                      "iosVersion",
                                                      "blackberryVersion",
                                                      "universalWindowsVersion",
                                                      "windows81PhoneVersion",
                                                      "windows81DesktopVersion",
                                                      "tizenVersion"};

template <size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view n : names) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

// Every text of a reply is made safe here, before anything keeps or draws it.
void makeSafe(std::string_view name, std::string& text) {
    // Payloads must leave before the clean call below, whose limits are meant for displayed text
    // and not for encoded data.
    if (among(kPayloads, name)) {
        return;
    }
    if (among(kTokens, name)) {
        if (!SafeText::isToken(text)) {
            throw std::runtime_error("The member '" + std::string(name) +
                                     "' is not a plain id of at most " +
                                     std::to_string(SafeText::TOKEN_LIMIT) + " characters.");
        }
        return;
    }
    text =
        SafeText::clean(text, among(kNames, name) ? SafeText::NAME_LIMIT : SafeText::MESSAGE_LIMIT);
}

}  // namespace

// Only a reference is kept, so the JSON value must outlive this reader. The templates in the
// header build a new reader for each list element and nested record, so each of those is checked
// here too.
JsonFields::JsonFields(const nlohmann::json& object) : object_(object) {
    requireObject(object_, "The reply");
}

// Serves the list and nested record templates; the scalar overloads do not call it, so a missing
// scalar does not end here.
const nlohmann::json& JsonFields::required(std::string_view name) const {
    const nlohmann::json* value = findMember(object_, name);
    if (value == nullptr) {
        throw std::runtime_error("The reply has no member '" + std::string(name) + "'.");
    }
    return *value;
}

// The filter runs on whatever out holds after the read, including a default kept for a missing
// member. When it throws, out already contains the refused text, so the record must not be used.
void JsonFields::read(std::string_view name, std::string& out) const {
    readString(object_, name, out);
    makeSafe(name, out);
}

void JsonFields::read(std::string_view name, std::optional<std::string>& out) const {
    readOptionalString(object_, name, out);
    if (out) {
        makeSafe(name, *out);
    }
}

// The token table does not apply here: "time" is listed in it, but HighscoreData reads that member
// as an int32_t and so never reaches makeSafe.
void JsonFields::read(std::string_view name, int32_t& out) const {
    readInt32(object_, name, out);
}

void JsonFields::read(std::string_view name, bool& out) const {
    readBool(object_, name, out);
}

}  // namespace Trelvex::Server::Data
