// Groups: a name and a password that members share. Passwords are kept as Argon2id hashes.
#include "backend/src/service/Api.h"
#include "backend/src/service/Errors.h"
#include "backend/src/service/Passwords.h"
#include "backend/src/service/Text.h"

namespace Trelvex::Service {
namespace {

// Length is measured in bytes, so two "é" already reach the minimum of 4. Creating, joining and
// changing members go through here, and a length outside the range is refused as InvalidField
// before a hash is computed. The reference comes from f and should not be kept beyond it.
const std::string& password(const RequestFields& f) {
    const std::string& value = f.get("password");
    if (value.size() < 4 || value.size() > 128) {
        refuse(ErrorCode::InvalidField, "a group password is 4 to 128 bytes");
    }
    return value;
}

Json groupReply(const GroupRecord& group) {
    return Json{{"groupname", group.name}, {"publicUniqueId", group.publicId}};
}

}  // namespace

GroupRecord Api::requireGroup(const RequestFields& f) {
    auto group = storage_.groupByName(f.get("groupname"));
    if (!group)
        refuse(ErrorCode::UnknownGroup, "no group with that name");
    return *group;
}

// The owner's private id is read from "uniqueDriverId" here, not from the "driverUniqueId" that
// requireDriver() reads by default.
Json Api::groupNew(const RequestFields& f) {
    DriverRecord owner = requireDriver(f, "uniqueDriverId");
    std::string name = Fields::name(f, "groupname");
    std::string hash = hashPassword(password(f), config_.passwordCost);
    // The member list stays empty because groupReply() reads just the name and the public id.
    GroupRecord group{randomHex(16), name, hash, {}};
    // A taken name shows up as a false result from the insert, after the password hash has been
    // paid for.
    if (!storage_.createGroup(group.publicId, name, hash, owner.publicId, now())) {
        refuse(ErrorCode::GroupnameAlreadyTaken, "another group has that name");
    }
    return groupReply(group);
}

// Driver and group are resolved first, so a wrong password is reported only for a group that
// exists.
Json Api::groupJoin(const RequestFields& f) {
    DriverRecord driver = requireDriver(f);
    GroupRecord group = requireGroup(f);
    if (!verifyPassword(password(f), group.passwordHash)) {
        refuse(ErrorCode::WrongPassword, "wrong group password");
    }
    storage_.addMember(group.publicId, driver.publicId, now());
    return groupReply(group);
}

// Leaving needs no password. The removal itself tells whether the driver was a member.
Json Api::groupLeave(const RequestFields& f) {
    DriverRecord driver = requireDriver(f);
    GroupRecord group = requireGroup(f);
    if (!storage_.removeMember(group.publicId, driver.publicId)) {
        refuse(ErrorCode::NotAMember, "you are not in that group");
    }
    return Json{{"result", "ok"}};
}

Json Api::groupAddDriver(const RequestFields& f) {
    DriverRecord driver = requireDriver(f);
    GroupRecord group = requireGroup(f);
    // Membership is tested before the password because Argon2id is slow on purpose; an outsider is
    // turned away without that cost.
    if (!storage_.isMember(group.publicId, driver.publicId)) {
        refuse(ErrorCode::NotAMember, "only members add drivers");
    }
    if (!verifyPassword(password(f), group.passwordHash)) {
        refuse(ErrorCode::WrongPassword, "wrong group password");
    }
    auto other = storage_.driverByName(f.get("drivername"));
    if (!other)
        refuse(ErrorCode::UnknownDriver, "no driver with that name");
    // The driver is added by name alone and does not have to supply the group password.
    storage_.addMember(group.publicId, other->publicId, now());
    // The game's record for this reply has only this member; it carries the outcome.
    return Json{{"supportRequestId", "ok"}};
}

// Asks for the same proof as groupAddDriver(): membership first, then the password. The named
// driver may be the caller, since nothing here compares the two.
Json Api::groupRemoveDriver(const RequestFields& f) {
    DriverRecord driver = requireDriver(f);
    GroupRecord group = requireGroup(f);
    if (!storage_.isMember(group.publicId, driver.publicId)) {
        refuse(ErrorCode::NotAMember, "only members remove drivers");
    }
    if (!verifyPassword(password(f), group.passwordHash)) {
        refuse(ErrorCode::WrongPassword, "wrong group password");
    }
    auto other = storage_.driverByName(f.get("drivername"));
    // An unknown name and a driver outside the group get the same refusal. The order matters:
    // other is dereferenced only once it is known to hold a driver.
    if (!other || !storage_.removeMember(group.publicId, other->publicId)) {
        refuse(ErrorCode::NotAMember, "that driver is not in the group");
    }
    return Json{{"result", "ok"}};
}

}  // namespace Trelvex::Service
