// Ride uploads, top lists and time competitions.
#include <algorithm>

#include "backend/src/service/Api.h"
#include "backend/src/service/Catalogue.h"
#include "backend/src/service/Errors.h"
#include "backend/src/service/Text.h"

namespace Trelvex::Service {
namespace {

// The stunt members are taken as the game sends them but only the score is kept.
void checkStuntMembers(const RequestFields& f) {
    // Must run before the upload code dereferences parseInteger() for stuntScore, which relies on
    // this check having passed. The flip counts and the two times are validated and then dropped.
    for (const char* member : {"stuntScore", "stuntNumFrontFlips", "stuntNumBackFlips"}) {
        if (!parseInteger(f.get(member))) {
            refuse(ErrorCode::InvalidField, std::string(member) + " must be an integer");
        }
    }
    for (const char* member : {"stuntWheelyTime", "stuntAirTime"}) {
        if (!parseSecondsAsMillis(f.get(member))) {
            refuse(ErrorCode::InvalidField, std::string(member) + " must be seconds");
        }
    }
}

}  // namespace

// Builds the ride from checked fields, judges it and stores it. The driver and the upload limit
// come first, so an unknown or too busy sender is refused before the steps are parsed.
Json Api::driverHighscoreNew(const RequestFields& f) {
    DriverRecord driver = requireDriver(f);
    limitUploads(f);
    RideRecord ride;
    ride.driverPublicId = driver.publicId;
    ride.levelId = Fields::levelId(f);
    ride.type = Fields::type(f);
    ride.timeMs = Fields::millis(f, "time");
    ride.bike = Fields::bike(f);
    checkStuntMembers(f);
    ride.stuntScore = *parseInteger(f.get("stuntScore"));
    std::vector<RideStep> steps = requireSteps(f);
    ride.steps = f.get("steps");
    // The verdict does not block the upload: an implausible ride is saved with validated 0 and its
    // reason. Whether the level is in the catalogue is passed along as part of the check.
    RideVerdict verdict =
        checkRide(steps, ride.timeMs, isCatalogueLevel(ride.levelId), config_.ride);
    ride.validated = verdict.plausible ? 1 : 0;
    ride.checkNote = verdict.reason;
    ride.uploadedMs = now();
    // The cached lists are dropped after the save and only if it changed something. Dropping them
    // earlier would let another thread refill the cache with the old list.
    if (storage_.saveBestRide(ride))
        topLists_.dropLevel(ride.levelId);
    // The name shown with the ride is the account's, which is unique; the recording's own
    // name ("name") may be an older one.
    return Json{{"levelId", ride.levelId}, {"name", driver.name}};
}

// A missing levelId leaves query.levelId empty, which asks for the best rides across levels. The
// limit then defaults to 1 with a maximum of 10, against 10 and 100 for a single level, because it
// applies to each level.
Json Api::globalHighscores(const RequestFields& f) {
    RideQuery query;
    if (f.has("levelId"))
        query.levelId = Fields::levelId(f);
    query.type = Fields::type(f);
    query.withSteps = Fields::flag(f, "withSteps", false);
    // With a level: its top list. Without: the best rides of every level (the game asks with 1).
    query.limit = query.levelId ? Fields::limit(f, 10, 100) : Fields::limit(f, 1, 10);
    return Json{{"highscores", rideList(storage_.rides(query), query.withSteps)}};
}

// Uses the same fields and limits as globalHighscores(), narrowed to the driver's friends. The
// private id is required because it decides whose friends are meant.
Json Api::driverFriendsHighscores(const RequestFields& f) {
    DriverRecord driver = requireDriver(f);
    RideQuery query;
    if (f.has("levelId"))
        query.levelId = Fields::levelId(f);
    query.type = Fields::type(f);
    query.withSteps = Fields::flag(f, "withSteps", false);
    query.limit = query.levelId ? Fields::limit(f, 10, 100) : Fields::limit(f, 1, 10);
    query.filter = {RideFilter::Kind::FriendsOf, driver.publicId};
    return Json{{"highscores", rideList(storage_.rides(query), query.withSteps)}};
}

Json Api::groupHighscores(const RequestFields& f) {
    GroupRecord group = requireGroup(f);
    RideQuery query;
    // Read without asking whether it was sent, so unlike the global and friends lists this one
    // covers a single level.
    query.levelId = Fields::levelId(f);
    query.type = Fields::type(f);
    query.withSteps = Fields::flag(f, "withSteps", false);
    query.limit = Fields::limit(f, 10, 100);
    query.filter = {RideFilter::Kind::GroupMembers, group.publicId};
    return Json{{"groupname", group.name},
                {"highscores", rideList(storage_.rides(query), query.withSteps)}};
}

Json Api::competitionHighscores(const RequestFields& f) {
    std::string levelId = Fields::levelId(f);
    std::string type = Fields::type(f);
    int64_t value = Fields::millis(f, "value");
    bool withSteps = Fields::flag(f, "withSteps", false);
    // The three rides just faster than the asker: close enough to beat, entry 0 the hardest.
    auto rides = storage_.ridesFasterThan(levelId, type, value, 3);
    if (rides.empty()) {
        // With no faster ride, a stored ride at or below the value must equal it. For 60000 ms, a
        // best ride of 60000 gives IsGlobalHighscore, while a best of 61000 or an empty level
        // gives NoBetterHighscores.
        if (storage_.anyRideAtOrBelow(levelId, type, value)) {
            refuse(ErrorCode::IsGlobalHighscore, "nobody is faster on this level");
        }
        refuse(ErrorCode::NoBetterHighscores, "no faster ride to race against");
    }
    // The storage lists the nearest ride first: for 60000 ms that could be 59000, 58000, 57000.
    // Reversed, 57000 becomes entry 0.
    std::reverse(rides.begin(), rides.end());
    if (withSteps) {
        for (auto& ride : rides) {
            // Loads the full ride, one lookup for each of at most three entries. If it is gone by
            // now, the entry found before stays in the list.
            if (auto full = storage_.rideOf(ride.driverPublicId, levelId, type))
                ride = *full;
        }
    }
    return Json{{"highscores", rideList(rides, withSteps)}};
}

// An unknown driver and a driver without a ride on the level share one refusal. Steps are included
// without being asked for.
Json Api::driverHighscore(const RequestFields& f) {
    std::string levelId = Fields::levelId(f);
    std::string type = Fields::type(f);
    auto driver = storage_.driverByName(f.get("drivername"));
    std::optional<RideRecord> ride;
    if (driver)
        ride = storage_.rideOf(driver->publicId, levelId, type);
    if (!ride)
        refuse(ErrorCode::NoHighscore, "no ride of that driver on that level");
    return Json{{"highscore", highscoreJson(*ride, true, ride->levelId)}};
}

}  // namespace Trelvex::Service
