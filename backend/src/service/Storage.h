#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Trelvex::Service {

struct DriverRecord {
    std::string publicId;
    std::string name;
};

struct RideRecord {
    std::string driverPublicId;
    std::string driverName;  // filled by reads
    std::string levelId;
    std::string type;
    int64_t timeMs = 0;
    std::string bike;
    std::string steps;  // the uploaded Base64 text, empty when not asked for
    int validated = 0;
    std::string checkNote;
    int64_t stuntScore = 0;
    int64_t uploadedMs = 0;
    bool house = false;  // filled by reads: a house rider's ride
};

struct EventRecord {
    std::string id;
    std::string type;
    std::string levelId;
    std::string requirements;
    std::string prize;
    int64_t startsMs = 0;
    int64_t endsMs = 0;
    int64_t topTimeLimitMs = 0;
};

struct EventPlacing {
    int rank = 0;
    int64_t timeMs = 0;
};

struct WinnerRecord {
    EventRecord event;
    RideRecord ride;
    int rank = 0;
};

struct GroupRecord {
    std::string publicId;
    std::string name;
    std::string passwordHash;
    std::vector<DriverRecord> members;
};

// Whose rides a list may hold.
struct RideFilter {
    enum class Kind { Everyone, FriendsOf, GroupMembers } kind = Kind::Everyone;
    std::string id;  // the driver's public id, or the group's
};

struct RideQuery {
    std::optional<std::string> levelId;  // none: the best rides of every level
    std::string type;
    int limit = 10;  // per level
    bool withSteps = false;
    RideFilter filter;
};

// What one process spent from one shared rate-limit bucket since it last said so.
struct BucketSpend {
    std::string key;
    int64_t spentMilli = 0;  // thousandths of a token
};

struct StorageTime {
    uint64_t calls = 0;
    double seconds = 0;
};

// Everything the service keeps. Implementations must be safe to call from many threads; every
// value reaches the database as a bound parameter.
enum class StorageHealth { Ok, CannotWrite, Down };

class Storage {
public:
    virtual ~Storage() = default;

    virtual std::string engine() const = 0;
    // Reads, then writes the probe row: a storage that reads but cannot write is not healthy.
    virtual StorageHealth health() = 0;

    // Drivers. Names are compared case-insensitively (see foldCase). False: the name is taken.
    virtual bool createDriver(const std::string& publicId, const std::string& secretHash,
                              const std::string& name, int64_t nowMs) = 0;
    virtual std::optional<DriverRecord> driverBySecret(const std::string& secretHash) = 0;
    virtual std::optional<DriverRecord> driverByName(const std::string& name) = 0;
    virtual std::optional<DriverRecord> driverByPublicId(const std::string& publicId) = 0;
    virtual bool renameDriver(const std::string& publicId, const std::string& name) = 0;

    // Rides. Keeps the better of the stored and the new ride (a plausible one beats an
    // implausible one, then the faster wins); true when the new one was kept.
    virtual bool saveBestRide(const RideRecord& ride) = 0;
    virtual std::vector<RideRecord> rides(const RideQuery& query) = 0;
    // Up to count plausible rides faster than valueMs, the closest first.
    virtual std::vector<RideRecord> ridesFasterThan(const std::string& levelId,
                                                    const std::string& type, int64_t valueMs,
                                                    int count) = 0;
    virtual bool anyRideAtOrBelow(const std::string& levelId, const std::string& type,
                                  int64_t valueMs) = 0;
    // A plausible ride with its steps.
    virtual std::optional<RideRecord> rideOf(const std::string& driverPublicId,
                                             const std::string& levelId,
                                             const std::string& type) = 0;
    // Any ride, plausible or not (for checks and tests).
    virtual std::optional<RideRecord> storedRideOf(const std::string& driverPublicId,
                                                   const std::string& levelId,
                                                   const std::string& type) = 0;

    // House riders (Seed.h). A house driver is made or renamed under its fixed public id;
    // false when another driver holds the name. Their rides are replaced as they are.
    virtual bool ensureHouseDriver(const std::string& publicId, const std::string& name,
                                   int64_t nowMs) = 0;
    virtual void replaceRide(const RideRecord& ride) = 0;
    // Enters the house riders' rides of the event's level into the event (once).
    virtual void addHouseEventRides(const std::string& eventId) = 0;

    // Events. Places count players only: house riders race in the list but hold no place.
    virtual void ensureEvent(const EventRecord& event) = 0;
    virtual std::optional<EventRecord> eventById(const std::string& id) = 0;
    virtual bool saveBestEventRide(const std::string& eventId, const RideRecord& ride) = 0;
    virtual std::optional<EventPlacing> eventPlacing(const std::string& eventId,
                                                     const std::string& driverPublicId) = 0;
    virtual std::vector<RideRecord> eventTop(const std::string& eventId, int count) = 0;
    virtual std::optional<RideRecord> eventRideOf(const std::string& eventId,
                                                  const std::string& driverPublicId) = 0;
    virtual std::optional<RideRecord> storedEventRideOf(const std::string& eventId,
                                                        const std::string& driverPublicId) = 0;
    // Placings up to maxRank in events that ended in [endedFromMs, endedToMs), not yet confirmed.
    virtual std::vector<WinnerRecord> unconfirmedWinners(int64_t endedFromMs, int64_t endedToMs,
                                                         int maxRank) = 0;
    // False when this driver's win in this event was confirmed before.
    virtual bool confirmWin(const std::string& eventId, const std::string& driverPublicId, int rank,
                            int64_t nowMs) = 0;

    // Support desk
    virtual void createSupportRequest(const std::string& requestHash, const std::string& email,
                                      const std::string& details, const std::string& device,
                                      const std::string& saveGame, const std::string& gameVersion,
                                      const std::string& osVersion, int64_t nowMs) = 0;
    // False when there is no such request.
    virtual bool attachFixedSave(const std::string& requestHash, const std::string& saveGame,
                                 int64_t nowMs) = 0;
    virtual std::optional<std::string> fixedSave(const std::string& requestHash) = 0;

    // Newsletter: the registration id of the address, new or the one it got before.
    virtual std::string registerNewsletter(const std::string& newId, const std::string& email,
                                           const std::string& emailKey, const std::string& source,
                                           int64_t nowMs) = 0;

    // Friends (one-way: a driver's own list)
    virtual bool addFriend(const std::string& driverId, const std::string& friendId,
                           int64_t nowMs) = 0;
    virtual bool removeFriend(const std::string& driverId, const std::string& friendId) = 0;
    virtual std::vector<DriverRecord> friendsOf(const std::string& driverId) = 0;

    // Groups. createGroup also makes the owner a member; false when the name is taken.
    virtual bool createGroup(const std::string& publicId, const std::string& name,
                             const std::string& passwordHash, const std::string& ownerId,
                             int64_t nowMs) = 0;
    virtual std::optional<GroupRecord> groupByName(const std::string& name) = 0;
    virtual bool addMember(const std::string& groupId, const std::string& driverId,
                           int64_t nowMs) = 0;
    virtual bool removeMember(const std::string& groupId, const std::string& driverId) = 0;
    virtual bool isMember(const std::string& groupId, const std::string& driverId) = 0;
    virtual std::vector<GroupRecord> groupsOf(const std::string& driverId) = 0;

    // Shared token buckets of one rule (refill and size in thousandths of a token): takes what
    // was spent from each key's bucket and returns each bucket's level afterwards, in order.
    // Buckets not touched for an hour are dropped; every rule refills within that time.
    virtual std::vector<int64_t> settleBuckets(const std::string& rule, int64_t refillMilliPerSec,
                                               int64_t burstMilli,
                                               const std::vector<BucketSpend>& spent,
                                               int64_t nowMs) = 0;

    // Calls made and time spent in them since the start (for the metrics).
    virtual StorageTime timeSpent() const = 0;
};

struct StorageSettings {
    std::string engine = "sqlite";  // or "postgres"
    std::string sqlitePath;
    std::string sqliteSynchronous = "NORMAL";
    std::string postgres;
    size_t connections = 4;
};

// Opens the engine and brings its schema up to date.
std::unique_ptr<Storage> openStorage(const StorageSettings& settings);

}  // namespace Trelvex::Service
