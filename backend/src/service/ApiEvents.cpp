// Daily and weekly events: uploads while they run, ranks, top lists and the winners' prizes.
#include "backend/src/service/Api.h"
#include "backend/src/service/Errors.h"

namespace Trelvex::Service {
namespace {

constexpr int kConfirmedRanks = 9;  // lower places are paid by the game without asking

// Turns a stored event into the reply form. nowMs comes from the caller, so events listed together
// are measured against the same moment.
Json eventJson(const EventRecord& event, int64_t nowMs) {
    // Whole seconds, rounded down, negative once over: the game counts from its own clock.
    int64_t left = event.endsMs - nowMs;
    // Integer division truncates toward zero, so the negative branch adds 999 to round away from
    // it: 1999 ms left gives 1, 0 gives 0, -1 gives -1 and -1001 gives -2. With a plain division
    // an event that ended half a second ago would still show 0.
    int64_t seconds = left >= 0 ? left / 1000 : -((-left + 999) / 1000);
    return Json{{"uniqueId", event.id},
                {"type", event.type},
                {"levelId", event.levelId},
                {"requirements", event.requirements},
                {"prize", event.prize},
                {"expiresInSec", seconds},
                {"topTimeLimit", event.topTimeLimitMs}};
}

}  // namespace

void Api::ensureEvents(int64_t nowMs) {
    // Held across the storage calls too, so a concurrent request waits for the rows instead of
    // finding the id in the set and reading too early.
    std::lock_guard lock(eventsMutex_);
    for (const auto& event : schedule_.around(nowMs)) {
        // insert reports true only for an id this process has not yet seen, so later requests skip
        // both writes.
        if (ensuredEvents_.insert(event.id).second) {
            storage_.ensureEvent(event);
            storage_.addHouseEventRides(event.id);
        }
    }
}

EventRecord Api::requireEvent(const RequestFields& f) {
    // Run before the lookup, so a newly begun event can be found by its id even if nobody has
    // asked for the event list yet.
    ensureEvents(now());
    const std::string& id = f.get("eventUniqueId");
    // An id over 64 bytes is never sent to the storage and gets the same refusal as an unknown
    // one.
    auto event = id.size() <= 64 ? storage_.eventById(id) : std::nullopt;
    if (!event)
        refuse(ErrorCode::UnknownEvent, "no event with that id");
    return *event;
}

Json Api::events() {
    // One clock reading picks the slots and counts their remaining seconds, so both agree even
    // when a day changes during the request.
    int64_t at = now();
    ensureEvents(at);
    Json list = Json::array();
    // The stored form wins: a changed pool never changes an event that was already announced.
    for (const auto& slot : schedule_.around(at)) {
        if (auto event = storage_.eventById(slot.id))
            list.push_back(eventJson(*event, at));
    }
    return Json{{"events", list}};
}

Json Api::eventHighscoreNew(const RequestFields& f) {
    EventRecord event = requireEvent(f);
    int64_t at = now();
    // The start belongs to the event, the end does not: with endsMs 5000 an upload at 4999 passes
    // and one at 5000 is refused. eventWinnerConfirm opens at exactly endsMs, so uploading and
    // confirming never overlap.
    if (at < event.startsMs || at >= event.endsMs) {
        refuse(ErrorCode::EventNotActive, "the event is over");
    }
    DriverRecord driver = requireDriver(f);
    limitUploads(f);
    // The game may send the level id or its recording id "Event-{event}-{level}".
    const std::string& levelId = f.get("levelId");
    // For event "d7" on "Level-1-5" both "Level-1-5" and "Event-d7-Level-1-5" pass. The ride is
    // stored under the plain level id either way, and eventHighscore builds the long form again.
    if (levelId != event.levelId && levelId != "Event-" + event.id + "-" + event.levelId) {
        refuse(ErrorCode::InvalidField, "levelId is not this event's level");
    }
    RideRecord ride;
    ride.driverPublicId = driver.publicId;
    ride.levelId = event.levelId;
    ride.type = "time";
    ride.timeMs = Fields::millis(f, "time");
    ride.bike = Fields::bike(f);
    std::vector<RideStep> steps = requireSteps(f);
    ride.steps = f.get("steps");
    // An implausible ride is not refused: it is saved with validated 0 and the reason in
    // checkNote, and the game gets an ordinary reply.
    RideVerdict verdict = checkRide(steps, ride.timeMs, true, config_.ride);
    ride.validated = verdict.plausible ? 1 : 0;
    ride.checkNote = verdict.reason;
    ride.uploadedMs = at;
    storage_.saveBestEventRide(event.id, ride);
    // Read back after the save, because the rank comes from what the storage now holds. A missing
    // placing is answered with rank 0 here, while eventRank refuses it with NoRank.
    auto placing = storage_.eventPlacing(event.id, driver.publicId);
    return Json{{"eventUniqueId", event.id},
                {"levelId", event.levelId},
                {"name", driver.name},
                {"rank", placing ? placing->rank : 0}};
}

Json Api::eventHighscore(const RequestFields& f) {
    EventRecord event = requireEvent(f);
    auto ride = storage_.eventRideOf(event.id, f.get("driverPublicUniqueId"));
    if (!ride)
        refuse(ErrorCode::NoHighscore, "no ride of that driver in that event");
    return Json{
        {"highscore", highscoreJson(*ride, true, "Event-" + event.id + "-" + event.levelId)}};
}

Json Api::eventTop(const RequestFields& f) {
    EventRecord event = requireEvent(f);
    auto rides = storage_.eventTop(event.id, config_.eventTopCount);
    return Json{{"eventUniqueId", event.id}, {"highscores", rideList(rides, false, event.id)}};
}

Json Api::eventRank(const RequestFields& f) {
    EventRecord event = requireEvent(f);
    DriverRecord driver = requireDriver(f);
    auto placing = storage_.eventPlacing(event.id, driver.publicId);
    if (!placing)
        refuse(ErrorCode::NoRank, "no ranked ride in this event");
    return Json{{"eventUniqueId", event.id}, {"rank", placing->rank}, {"time", placing->timeMs}};
}

Json Api::eventWinnersUnconfirmed() {
    int64_t at = now();
    ensureEvents(at);
    // The cast keeps the product in 64 bits: 30 days are 2,592,000,000 ms, more than a 32-bit int
    // holds.
    int64_t from = at - static_cast<int64_t>(config_.winnersWindowDays) * EventSchedule::kDayMs;
    Json list = Json::array();
    // Uses the same rank limit as eventWinnerConfirm, so the list does not offer a place that
    // confirming would refuse for its rank.
    for (const auto& winner : storage_.unconfirmedWinners(from, at + 1, kConfirmedRanks)) {
        list.push_back(Json{{"eventUniqueId", winner.event.id},
                            {"eventType", winner.event.type},
                            {"eventPrize", winner.event.prize},
                            {"driverName", winner.ride.driverName},
                            {"driverPublicUniqueId", winner.ride.driverPublicId},
                            {"rank", winner.rank},
                            {"levelId", winner.event.levelId},
                            {"time", winner.ride.timeMs},
                            {"bike", winner.ride.bike}});
    }
    return Json{{"winningHighscores", list}};
}

Json Api::eventWinnerConfirm(const RequestFields& f) {
    EventRecord event = requireEvent(f);
    // Ranks count as final only from endsMs on, when eventHighscoreNew has stopped taking rides.
    if (now() < event.endsMs)
        refuse(ErrorCode::EventNotFinished, "the event is still running");
    DriverRecord driver = requireDriver(f);
    auto placing = storage_.eventPlacing(event.id, driver.publicId);
    // The rank comes from the storage, not from the request. Rank 9 passes, rank 10 is refused.
    if (!placing || placing->rank > kConfirmedRanks) {
        refuse(ErrorCode::NotAWinner, "no confirmed prize for this driver in this event");
    }
    // The storage decides whether this is the first confirmation, and its answer comes before the
    // prize is sent, so a repeated request ends in AlreadyConfirmed instead of a second prize
    // reply.
    if (!storage_.confirmWin(event.id, driver.publicId, placing->rank, now())) {
        refuse(ErrorCode::AlreadyConfirmed, "this prize was confirmed before");
    }
    return Json{{"eventUniqueId", event.id},
                {"eventType", event.type},
                {"eventPrize", event.prize},
                {"rank", placing->rank}};
}

}  // namespace Trelvex::Service
