// Driver accounts and friend lists.
#include "backend/src/service/Api.h"
#include "backend/src/service/Errors.h"
#include "backend/src/service/Text.h"

namespace Trelvex::Service {
namespace {

// The first 32 characters of a name, by code point, so that a suffix still fits the length rule.
std::string cutName(const std::string& name) {
    std::string out;
    size_t points = 0;
    for (char c : name) {
        // UTF-8 continuation bytes look like 10xxxxxx and do not count. "é" is C3 A9: C3 starts a
        // character, A9 does not, so the pair counts once.
        bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // Stops at the first byte of the 33rd character, which leaves the 32nd with its
        // continuation bytes complete.
        if (starts && ++points > 32)
            break;
        out.push_back(c);
    }
    return out;
}

// Takes the first characters of a longer hex string and maps each character code to a digit by its
// remainder: 'a' is 97 and becomes '7', '0' is 48 and becomes '8'.
std::string randomDigits(int count) {
    std::string hex = randomHex(static_cast<size_t>(count));
    std::string out;
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<char>('0' + (hex[static_cast<size_t>(i)] % 10)));
    return out;
}

}  // namespace

// Creates an account in two modes. Without force, a missing, invalid or taken name is refused.
// With force, the same cases fall back to generated names, so the reply's drivername may differ
// from the wish and the game has to take it from there.
Json Api::driverNew(const RequestFields& f) {
    bool force = Fields::flag(f, "force", false);
    std::optional<std::string> wanted = f.find("drivername");
    if (wanted && wanted->empty())
        wanted.reset();
    if (wanted && !Fields::isValidName(*wanted)) {
        if (!force)
            Fields::name(f, "drivername");  // refuses with the length rule
        wanted.reset();
    }
    if (!wanted && !force)
        refuse(ErrorCode::InvalidDrivername, "a driver needs a name");

    // Both ids are made once and reused for each candidate name, since the loop below stops at the
    // first account created. The storage gets the public id and the hash of the secret; the secret
    // itself goes out in the reply.
    std::string publicId = randomHex(16);
    std::string secret = randomHex(16);  // 128 random bits: the driver's private credential
    std::string hash = secretHash(secret);

    std::vector<std::string> candidates;
    if (wanted)
        candidates.push_back(*wanted);
    if (force) {
        // A taken or missing name becomes a free one: the wish with a number, else a made-up one.
        std::string base = wanted ? cutName(*wanted) : "Driver";
        // The suffix grows as tries fail: four names with 4 digits, four with 5, four with 6. With
        // a 32-character base the longest candidate has 38 characters.
        for (int i = 0; i < 12; ++i) candidates.push_back(base + randomDigits(4 + i / 4));
        // A last resort that ignores the wish: "Driver" and 12 hex digits, 18 characters in total.
        candidates.push_back("Driver" + randomHex(6));
    }
    for (const auto& name : candidates) {
        // createDriver() doubles as the test for a free name. A separate lookup first would let
        // two requests see the same name as free.
        if (storage_.createDriver(publicId, hash, name, now())) {
            return Json{{"driverUniqueId", secret}, {"drivername", name}};
        }
    }
    if (!force)
        refuse(ErrorCode::DrivernameAlreadyTaken, "another driver has that name");
    refuse(ErrorCode::InternalError, "no free name found", 500);
}

// The reply repeats the private id from the request, because the storage keeps its hash and the id
// could not be recovered from the driver record.
Json Api::driverChangeName(const RequestFields& f) {
    DriverRecord driver = requireDriver(f);
    std::string name = Fields::name(f, "drivername");
    if (!storage_.renameDriver(driver.publicId, name)) {
        refuse(ErrorCode::DrivernameAlreadyTaken, "another driver has that name");
    }
    return Json{{"driverUniqueId", f.get("driverUniqueId")}, {"drivername", name}};
}

Json Api::driverFind(const RequestFields& f) {
    auto driver = storage_.driverByName(f.get("drivername"));
    if (!driver)
        refuse(ErrorCode::UnknownDriver, "no driver with that name");
    return Json{{"driverPublicUniqueId", driver->publicId}, {"drivername", driver->name}};
}

Json Api::driverFriendAdd(const RequestFields& f) {
    DriverRecord driver = requireDriver(f);
    auto other = storage_.driverByName(f.get("friendDrivername"));
    if (!other)
        refuse(ErrorCode::UnknownDriver, "no driver with that name");
    // Compares public ids rather than names, so the test holds however the name was spelled in the
    // request.
    if (other->publicId == driver.publicId)
        refuse(ErrorCode::InvalidField, "you are your own friend already");
    storage_.addFriend(driver.publicId, other->publicId, now());
    return Json{{"driverPublicUniqueId", other->publicId}, {"drivername", other->name}};
}

// The outcome of removeFriend() is not examined, so removing someone who was not on the list gets
// the same reply as a real removal.
Json Api::driverFriendRemove(const RequestFields& f) {
    DriverRecord driver = requireDriver(f);
    auto other = storage_.driverByName(f.get("friendDrivername"));
    if (!other)
        refuse(ErrorCode::UnknownDriver, "no driver with that name");
    storage_.removeFriend(driver.publicId, other->publicId);
    return Json{{"drivername", other->name}};
}

Json Api::driverFriends(const RequestFields& f) {
    DriverRecord driver = requireDriver(f);
    Json list = Json::array();
    for (const auto& other : storage_.friendsOf(driver.publicId)) {
        list.push_back(Json{{"publicUniqueId", other.publicId}, {"name", other.name}});
    }
    return Json{{"friends", list}};
}

// Members arrive inside the group records, so one storage call fills the nested lists. They are
// shown by public id and name.
Json Api::driverGroups(const RequestFields& f) {
    DriverRecord driver = requireDriver(f);
    Json list = Json::array();
    for (const auto& group : storage_.groupsOf(driver.publicId)) {
        Json members = Json::array();
        for (const auto& member : group.members) {
            members.push_back(Json{{"publicUniqueId", member.publicId}, {"name", member.name}});
        }
        list.push_back(Json{
            {"publicUniqueId", group.publicId}, {"groupname", group.name}, {"members", members}});
    }
    return Json{{"groups", list}};
}

}  // namespace Trelvex::Service
