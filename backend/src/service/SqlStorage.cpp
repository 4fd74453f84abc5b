/*
 * Implements Storage with SQL that runs on both SQLite and PostgreSQL. Methods hand a lambda to
 * with(), which leases a pooled connection, times the call and throws the connection away after a
 * storage error that is not a constraint violation. Conflicts between concurrent requests are
 * mostly settled inside single statements (ON CONFLICT), so the result is read from the number of
 * changed rows or from a UniqueViolation. Rows are turned into records by column position, which
 * ties each SELECT list to its reader. Opening the storage migrates the database before the first
 * request.
 */
#include <atomic>
#include <chrono>
#include <string_view>

#include "backend/src/service/ConnectionPool.h"
#include "backend/src/service/Migrations.h"
#include "backend/src/service/Names.h"
#include "backend/src/service/Sql.h"
#include "backend/src/service/Storage.h"
#include "backend/src/service/Text.h"

namespace Trelvex::Service {
namespace {

// A driver's ride of a level: stored, or the stored one replaced. saveBestRide adds the
// condition that only a better ride replaces it, in the same statement.
constexpr const char* kRideUpsert =
    "INSERT INTO rides (driver_id, level_id, type, time_ms, bike, steps, validated, check_note, "
    "stunt_score, uploaded_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT (driver_id, level_id, type) DO UPDATE SET "
    "time_ms = excluded.time_ms, bike = excluded.bike, steps = excluded.steps, "
    "validated = excluded.validated, check_note = excluded.check_note, "
    "stunt_score = excluded.stunt_score, uploaded_ms = excluded.uploaded_ms";

// Ranking order everywhere: time, then who was first, then the id so that ties never flicker.
constexpr std::string_view kRideOrder = "r.time_ms, r.uploaded_ms, r.driver_id";

// Reads columns by position, so rideColumns(), eventRideSelect() and the outer SELECT in rides()
// must list them in exactly this order. The stunt score is not among them and keeps its default in
// the returned record.
RideRecord readRide(const SqlRow& row) {
    // driver_id, name, level_id, type, time_ms, bike, steps, validated, check_note, uploaded_ms
    RideRecord ride;
    ride.driverPublicId = row.text(0);
    ride.driverName = row.text(1);
    ride.levelId = row.text(2);
    ride.type = row.text(3);
    ride.timeMs = row.integer(4);
    ride.bike = row.text(5);
    ride.steps = row.text(6);
    ride.validated = static_cast<int>(row.integer(7));
    ride.checkNote = row.text(8);
    ride.uploadedMs = row.integer(9);
    // The house flag is the eleventh column; a row without it counts as a player's ride.
    ride.house = row.size() > 10 && row.integer(10) != 0;
    return ride;
}

// Reads eight columns in the order of kEventColumns, starting at column at. A query that appends
// its own columns after them finds the first of these at at + 8.
EventRecord readEvent(const SqlRow& row, size_t at = 0) {
    EventRecord event;
    event.id = row.text(at);
    event.type = row.text(at + 1);
    event.levelId = row.text(at + 2);
    event.requirements = row.text(at + 3);
    event.prize = row.text(at + 4);
    event.startsMs = row.integer(at + 5);
    event.endsMs = row.integer(at + 6);
    event.topTimeLimitMs = row.integer(at + 7);
    return event;
}

constexpr std::string_view kEventColumns =
    "e.event_id, e.type, e.level_id, e.requirements, e.prize, e.starts_ms, e.ends_ms, "
    "e.top_time_limit_ms";

// Without steps an empty string takes their place, so the later columns keep their positions while
// the large text is not fetched. The alias steps is needed because the ranked query in rides()
// selects that column by name from its subquery.
std::string rideColumns(bool withSteps) {
    return std::string("r.driver_id, d.name, r.level_id, r.type, r.time_ms, r.bike, ") +
           (withSteps ? "r.steps AS steps" : "'' AS steps") +
           ", r.validated, r.check_note, r.uploaded_ms, d.house";
}

// Players only: house riders hold no event place.
constexpr std::string_view kNotHouse = "NOT IN (SELECT public_id FROM drivers WHERE house = 1)";

class SqlStorage final : public Storage {
public:
    // The factory lambda copies the settings, so the pool can open connections after the caller's
    // object is gone. Migrations run before rekeyDrivers because that one reads columns of the
    // migrated tables. Both use a lease directly rather than with(), so they do not count in
    // timeSpent().
    explicit SqlStorage(const StorageSettings& settings)
        : engine_(settings.engine),
          pool_(
              [settings]() -> std::unique_ptr<SqlConnection> {
                  if (settings.engine == "postgres")
                      return openPostgres(settings.postgres);
                  return openSqlite(settings.sqlitePath, settings.sqliteSynchronous);
              },
              settings.connections) {
        auto lease = pool_.acquire();
        migrate(*lease, embeddedMigrations());
        rekeyDrivers(*lease);
    }

private:
    // Drivers stored before names were keyed by skeleton get their key now. Two old names that
    // turn out to be look-alikes both stay; the younger one's key is made unique with its id
    // (it can no longer be found by name, and nobody can take a look-alike of either).
    static void rekeyDrivers(SqlConnection& c) {
        // Oldest first, so that of two look-alike names the older driver gets the plain key. Rows
        // already at key_version 2 are not selected, so a run that was interrupted goes on with
        // the rest at the next start.
        auto rows = c.query(
            "SELECT public_id, name FROM drivers WHERE key_version = 1 ORDER BY created_ms", {});
        for (const auto& row : rows) {
            std::string publicId = row.text(0);
            std::string key = nameKey(row.text(1));
            try {
                c.execute("UPDATE drivers SET name_key = ?, key_version = 2 WHERE public_id = ?",
                          {key, publicId});
            } catch (const UniqueViolation&) {
                // The driver id makes the key unique: a second driver whose key is "champion" gets
                // "champion#" plus the id. The two updates are not wrapped in one transaction,
                // since PostgreSQL refuses further statements in a transaction after one has
                // failed.
                c.execute("UPDATE drivers SET name_key = ?, key_version = 2 WHERE public_id = ?",
                          {key + "#" + publicId, publicId});
            }
        }
    }

    // Runs work on a pooled connection; a connection that failed other than by a constraint is
    // closed rather than handed to the next request in an unknown state.
    template <typename Work>
    auto with(Work&& work) {
        // Taken before the lease, so the time spent waiting for a free connection counts as
        // storage time as well.
        auto started = std::chrono::steady_clock::now();
        struct Timing {
            SqlStorage& storage;
            std::chrono::steady_clock::time_point started;
            // A destructor does the counting so that calls which throw are counted too. The lease
            // is declared later and thus destroyed earlier, so handing it back is part of the
            // measured time.
            ~Timing() {
                auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - started)
                                  .count();
                storage.calls_.fetch_add(1, std::memory_order_relaxed);
                storage.micros_.fetch_add(static_cast<uint64_t>(micros), std::memory_order_relaxed);
            }
        } timing{*this, started};
        auto lease = pool_.acquire();
        try {
            // The return type is plain auto, so the result is passed on by value and never as a
            // reference into the leased connection.
            return work(*lease);
        } catch (const UniqueViolation&) {
            // A refused row is an ordinary answer, such as a name that is taken, and the
            // connection stays usable. This clause must stand before the one for StorageError,
            // which is the base class and would otherwise catch it and discard the connection.
            throw;
        } catch (const StorageError&) {
            lease.discard();
            throw;
        }
    }

public:
    std::string engine() const override { return engine_; }

    // Tests reading and writing apart: a database that answers SELECT but refuses changes, for
    // instance because its disk is full, is reported as CannotWrite, and one that does not answer
    // at all as Down. Only a StorageError is turned into a state.
    StorageHealth health() override {
        try {
            if (with([](SqlConnection& c) { return c.query("SELECT 1", {}); }).empty())
                return StorageHealth::Down;
        } catch (const StorageError&) {
            return StorageHealth::Down;
        }
        try {
            int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
            with([now](SqlConnection& c) {
                // If the update or the commit throws, the transaction's destructor rolls back and
                // the outer handler reports CannotWrite.
                WriteTransaction transaction(c);
                c.query("UPDATE health_probe SET checked_ms = ? WHERE id = 1", {now});
                transaction.commit();
                return 0;
            });
            return StorageHealth::Ok;
        } catch (const StorageError&) {
            return StorageHealth::CannotWrite;
        }
    }

    StorageTime timeSpent() const override {
        // The two counters are read one after the other, so a call that ends in between may show
        // in one and not yet in the other. Microseconds become seconds.
        return {calls_.load(), static_cast<double>(micros_.load()) / 1e6};
    }

    // Books what a process spent on the shared buckets and returns the new levels in thousandths
    // of a token, in the order of spent, because the rate limiter matches them by index. A level
    // can go below zero when several processes together spent more than the bucket held.
    std::vector<int64_t> settleBuckets(const std::string& rule, int64_t refillMilliPerSec,
                                       int64_t burstMilli, const std::vector<BucketSpend>& spent,
                                       int64_t nowMs) override {
        // The refill since the stored time (never backwards when clocks of two machines
        // differ), capped at the bucket's size, then what was spent; all in one statement so
        // that two processes settling the same key cannot lose either's spending.
        static const std::string refilled =
            "rate_buckets.millitokens + (CASE WHEN excluded.updated_ms > rate_buckets.updated_ms "
            "THEN excluded.updated_ms - rate_buckets.updated_ms ELSE 0 END) * ? / 1000";
        // The level is the stored tokens plus refill, capped at the burst, minus the spending.
        // With 3000 stored, 1500 ms passed, a refill of 2000 per second and a burst of 10000, the
        // refilled level is 3000 + 1500 * 2000 / 1000 = 6000; spending 1000 leaves 5000. After 10
        // s it would be 23000, which is capped to 10000 and leaves 9000.
        static const std::string statement =
            "INSERT INTO rate_buckets (rule, bucket_key, millitokens, updated_ms) "
            "VALUES (?, ?, ?, ?) ON CONFLICT (rule, bucket_key) DO UPDATE SET millitokens = "
            "(CASE WHEN " +
            refilled + " > ? THEN ? ELSE " + refilled +
            " END) - ?, updated_ms = CASE WHEN excluded.updated_ms > rate_buckets.updated_ms "
            "THEN excluded.updated_ms ELSE rate_buckets.updated_ms END RETURNING millitokens";
        // At most about once a minute per process. Two threads that pass the test together both
        // run the delete, which does no harm as the second finds nothing more to remove.
        bool sweep = nowMs - lastBucketSweepMs_.load() > 60000;
        if (sweep)
            lastBucketSweepMs_ = nowMs;
        return with([&](SqlConnection& c) {
            std::vector<int64_t> levels;
            WriteTransaction transaction(c);
            for (const auto& s : spent) {
                // The refill expression occurs twice in the statement, so its rate is bound twice,
                // before and after the two burst values. A key without a row starts as a full
                // bucket minus what was spent, which is the third value.
                auto rows = c.query(
                    statement, {rule, s.key, burstMilli - s.spentMilli, nowMs, refillMilliPerSec,
                                burstMilli, burstMilli, refillMilliPerSec, s.spentMilli});
                levels.push_back(rows.empty() ? 0 : rows[0].integer(0));
            }
            if (sweep) {
                // Removes buckets not settled for an hour, so that keys seen once do not pile up.
                // A key that returns later is inserted anew with a full burst. This runs in the
                // same transaction, after this call's own keys have been updated.
                c.execute("DELETE FROM rate_buckets WHERE updated_ms < ?",
                          {nowMs - int64_t{3600000}});
            }
            transaction.commit();
            return levels;
        });
    }

    // ---- drivers

    bool createDriver(const std::string& publicId, const std::string& secretHash,
                      const std::string& name, int64_t nowMs) override {
        // False means that some unique constraint refused the row; the result does not tell
        // whether it was the name or an id. The exception is caught inside the lambda, so with()
        // sees a normal return and keeps the connection.
        return with([&](SqlConnection& c) {
            try {
                c.execute(
                    "INSERT INTO drivers (public_id, secret_hash, name, name_key, created_ms) "
                    "VALUES (?, ?, ?, ?, ?)",
                    {publicId, secretHash, name, nameKey(name), nowMs});
                return true;
            } catch (const UniqueViolation&) {
                return false;
            }
        });
    }

    std::optional<DriverRecord> driverBySecret(const std::string& secretHash) override {
        // Compares stored hashes with the given one, so the caller has to hash the secret first.
        return oneDriver("SELECT public_id, name FROM drivers WHERE secret_hash = ?", secretHash);
    }
    std::optional<DriverRecord> driverByName(const std::string& name) override {
        // The lookup goes through nameKey() just like the insert, so "champion" finds the driver
        // who is stored as "Champion".
        return oneDriver("SELECT public_id, name FROM drivers WHERE name_key = ?", nameKey(name));
    }
    std::optional<DriverRecord> driverByPublicId(const std::string& publicId) override {
        return oneDriver("SELECT public_id, name FROM drivers WHERE public_id = ?", publicId);
    }

    // False when the name belongs to another driver and also when no driver has this id. Changing
    // only the case of one's own name works: the key stays the same and the row does not conflict
    // with itself.
    bool renameDriver(const std::string& publicId, const std::string& name) override {
        return with([&](SqlConnection& c) {
            try {
                return c.execute(
                           "UPDATE drivers SET name = ?, name_key = ?, key_version = 2 "
                           "WHERE public_id = ?",
                           {name, nameKey(name), publicId}) > 0;
            } catch (const UniqueViolation&) {
                return false;
            }
        });
    }

    // ---- rides

    bool saveBestRide(const RideRecord& ride) override {
        // True when the ride was inserted or replaced the stored one. A validated ride beats an
        // unvalidated one whatever the times: a validated 25000 ms replaces an unvalidated 20000
        // ms. Between equals only a strictly smaller time wins, so a repeated time keeps the first
        // upload and its place among ties.
        return with([&](SqlConnection& c) {
            // One statement, so that two uploads racing for the same row cannot both win.
            return c.execute(std::string(kRideUpsert) +
                                 " WHERE excluded.validated > rides.validated OR "
                                 "(excluded.validated = rides.validated AND excluded.time_ms < "
                                 "rides.time_ms)",
                             {ride.driverPublicId, ride.levelId, ride.type, ride.timeMs, ride.bike,
                              ride.steps, int64_t{ride.validated}, ride.checkNote, ride.stuntScore,
                              ride.uploadedMs}) > 0;
        });
    }

    // Builds the WHERE text and the parameter list side by side; each '?' added to the text needs
    // its value pushed at the same point, as they are matched by order alone. Only validated rides
    // are listed, house riders included.
    std::vector<RideRecord> rides(const RideQuery& query) override {
        std::vector<SqlValue> params;
        std::string where = "r.type = ? AND r.validated = 1";
        params.emplace_back(query.type);
        if (query.levelId) {
            where += " AND r.level_id = ?";
            params.emplace_back(*query.levelId);
        }
        switch (query.filter.kind) {
            case RideFilter::Kind::Everyone:
                break;
            // The driver's own rides are part of the friends list. Friendship is read in one
            // direction, from the driver to the friends they added. The id is bound twice, once
            // for each placeholder.
            case RideFilter::Kind::FriendsOf:
                where +=
                    " AND (r.driver_id = ? OR r.driver_id IN "
                    "(SELECT friend_id FROM friends WHERE driver_id = ?))";
                params.emplace_back(query.filter.id);
                params.emplace_back(query.filter.id);
                break;
            case RideFilter::Kind::GroupMembers:
                where +=
                    " AND r.driver_id IN (SELECT driver_id FROM group_members WHERE group_id = ?)";
                params.emplace_back(query.filter.id);
                break;
        }
        std::string sql;
        // With a level the limit applies to the whole list. Without one, rides are numbered within
        // each level and the limit applies per level: a limit of 3 over two levels can return six
        // rides, grouped by level.
        if (query.levelId) {
            sql = "SELECT " + rideColumns(query.withSteps) +
                  " FROM rides r JOIN drivers d ON d.public_id = r.driver_id WHERE " + where +
                  " ORDER BY " + std::string(kRideOrder) + " LIMIT ?";
        } else {
            sql =
                "SELECT driver_id, name, level_id, type, time_ms, bike, steps, validated, "
                "check_note, uploaded_ms, house FROM (SELECT " +
                rideColumns(query.withSteps) +
                ", ROW_NUMBER() OVER (PARTITION BY r.level_id ORDER BY " + std::string(kRideOrder) +
                ") AS place FROM rides r JOIN drivers d ON d.public_id = r.driver_id WHERE " +
                where + ") ranked WHERE place <= ? ORDER BY level_id, place";
        }
        // The limit is the last placeholder in both forms of the query, so it is bound after the
        // filter's values.
        params.emplace_back(int64_t{query.limit});
        return manyRides(sql, params);
    }

    // Returns the rides just ahead of a time, the nearest first, which is why all three sort keys
    // are reversed. For 30000 ms and a count of 2, rides of 29000, 29500 and 29900 give 29900 and
    // then 29500. A ride of exactly 30000 is not included, and steps are left empty.
    std::vector<RideRecord> ridesFasterThan(const std::string& levelId, const std::string& type,
                                            int64_t valueMs, int count) override {
        return manyRides(
            "SELECT " + rideColumns(false) +
                " FROM rides r JOIN drivers d ON d.public_id = r.driver_id "
                "WHERE r.level_id = ? AND r.type = ? AND r.validated = 1 AND r.time_ms < ? "
                "ORDER BY r.time_ms DESC, r.uploaded_ms DESC, r.driver_id DESC LIMIT ?",
            {levelId, type, valueMs, int64_t{count}});
    }

    bool anyRideAtOrBelow(const std::string& levelId, const std::string& type,
                          int64_t valueMs) override {
        // Here an equal time does count, unlike in ridesFasterThan(). LIMIT 1 lets the database
        // stop at the first match.
        return with([&](SqlConnection& c) {
            return !c.query(
                         "SELECT 1 FROM rides WHERE level_id = ? AND type = ? AND validated = 1 "
                         "AND time_ms <= ? LIMIT 1",
                         {levelId, type, valueMs})
                        .empty();
        });
    }

    std::optional<RideRecord> rideOf(const std::string& driverPublicId, const std::string& levelId,
                                     const std::string& type) override {
        // Only a validated ride; a stored ride that failed the check is treated as none.
        return oneRide(driverPublicId, levelId, type, true);
    }
    std::optional<RideRecord> storedRideOf(const std::string& driverPublicId,
                                           const std::string& levelId,
                                           const std::string& type) override {
        // Whatever is stored, validated or not, so that a caller can see the check note of a
        // refused ride.
        return oneRide(driverPublicId, levelId, type, false);
    }

    // ---- events

    void ensureEvent(const EventRecord& e) override {
        // The first definition of an event stays. Calling this again with the same id and other
        // values changes nothing and reports no error, so it can be repeated by several processes.
        with([&](SqlConnection& c) {
            return c.execute(
                "INSERT INTO events (event_id, type, level_id, requirements, prize, starts_ms, "
                "ends_ms, top_time_limit_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                "ON CONFLICT (event_id) DO NOTHING",
                {e.id, e.type, e.levelId, e.requirements, e.prize, e.startsMs, e.endsMs,
                 e.topTimeLimitMs});
        });
    }

    std::optional<EventRecord> eventById(const std::string& id) override {
        auto rows = with([&](SqlConnection& c) {
            return c.query(
                "SELECT " + std::string(kEventColumns) + " FROM events e WHERE e.event_id = ?",
                {id});
        });
        if (rows.empty())
            return std::nullopt;
        return readEvent(rows[0]);
    }

    bool saveBestEventRide(const std::string& eventId, const RideRecord& ride) override {
        // Follows the same rule as saveBestRide(): validation first, then a strictly smaller time.
        // The condition is part of the upsert, so two uploads racing for one row cannot overwrite
        // a better ride with a worse one.
        return with([&](SqlConnection& c) {
            return c.execute(
                       "INSERT INTO event_rides (event_id, driver_id, time_ms, bike, steps, "
                       "validated, check_note, uploaded_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT (event_id, driver_id) DO UPDATE SET "
                       "time_ms = excluded.time_ms, bike = excluded.bike, steps = excluded.steps, "
                       "validated = excluded.validated, check_note = excluded.check_note, "
                       "uploaded_ms = excluded.uploaded_ms "
                       "WHERE excluded.validated > event_rides.validated OR "
                       "(excluded.validated = event_rides.validated AND "
                       "excluded.time_ms < event_rides.time_ms)",
                       {eventId, ride.driverPublicId, ride.timeMs, ride.bike, ride.steps,
                        int64_t{ride.validated}, ride.checkNote, ride.uploadedMs}) > 0;
        });
    }

    std::optional<EventPlacing> eventPlacing(const std::string& eventId,
                                             const std::string& driverPublicId) override {
        // The place is one more than the number of validated player rides ahead. The nested
        // comparison spells out the order of kRideOrder (time, upload, id) and must change with
        // it. With a house ride at 30000, a player at 31000 and this driver at 32000, one ride is
        // counted and the place is 2.
        auto rows = with([&](SqlConnection& c) {
            return c.query(
                "SELECT m.time_ms, (SELECT COUNT(*) FROM event_rides o WHERE o.event_id = "
                "m.event_id "
                "AND o.validated = 1 AND (o.time_ms < m.time_ms OR (o.time_ms = m.time_ms AND "
                "(o.uploaded_ms < m.uploaded_ms OR (o.uploaded_ms = m.uploaded_ms AND "
                "o.driver_id < m.driver_id)))) AND o.driver_id " +
                    std::string(kNotHouse) +
                    ") FROM event_rides m "
                    "WHERE m.event_id = ? AND m.driver_id = ? AND m.validated = 1",
                {eventId, driverPublicId});
        });
        // No row means that the driver has no validated ride in this event, so there is no place
        // to give.
        if (rows.empty())
            return std::nullopt;
        return EventPlacing{static_cast<int>(rows[0].integer(1) + 1), rows[0].integer(0)};
    }

    std::vector<RideRecord> eventTop(const std::string& eventId, int count) override {
        // House riders are in this list, while eventPlacing() does not count them, so a position
        // here can be higher than the place given there. The readers of the list can tell them
        // apart by the house flag.
        return manyRides(eventRideSelect(false) +
                             " WHERE r.event_id = ? AND r.validated = 1 ORDER BY " +
                             std::string(kRideOrder) + " LIMIT ?",
                         {eventId, int64_t{count}});
    }

    std::optional<RideRecord> eventRideOf(const std::string& eventId,
                                          const std::string& driverPublicId) override {
        // The driver's validated ride in the event, with its steps. ON CONFLICT (event_id,
        // driver_id) in saveBestEventRide() keeps one row per driver and event, so the first row
        // is the whole answer.
        auto rides = manyRides(
            eventRideSelect(true) + " WHERE r.event_id = ? AND r.driver_id = ? AND r.validated = 1",
            {eventId, driverPublicId});
        if (rides.empty())
            return std::nullopt;
        return rides[0];
    }

    std::optional<RideRecord> storedEventRideOf(const std::string& eventId,
                                                const std::string& driverPublicId) override {
        // The same as eventRideOf() but without the validation condition, so a ride that failed
        // the check is returned too.
        auto rides = manyRides(eventRideSelect(true) + " WHERE r.event_id = ? AND r.driver_id = ?",
                               {eventId, driverPublicId});
        if (rides.empty())
            return std::nullopt;
        return rides[0];
    }

    // Lists the placed players of ended events who have not confirmed yet, latest event first. The
    // end of the time range is exclusive, so adjoining ranges never return one event twice.
    std::vector<WinnerRecord> unconfirmedWinners(int64_t endedFromMs, int64_t endedToMs,
                                                 int maxRank) override {
        auto rows = with([&](SqlConnection& c) {
            // Places are given in the inner query, before confirmed winners are left out, so
            // nobody moves up when a winner confirms. With maxRank 3 and the first place
            // confirmed, places 2 and 3 are returned and place 4 is not. House riders are removed
            // inside that query, so they take no place.
            return c.query(
                "SELECT " + std::string(kEventColumns) +
                    ", ranked.driver_id, ranked.name, ranked.time_ms, ranked.bike, ranked.place "
                    "FROM events e JOIN (SELECT r.event_id, r.driver_id, d.name, r.time_ms, "
                    "r.bike, "
                    "ROW_NUMBER() OVER (PARTITION BY r.event_id ORDER BY " +
                    std::string(kRideOrder) +
                    ") AS place FROM event_rides r JOIN drivers d ON d.public_id = r.driver_id "
                    "WHERE r.validated = 1 AND d.house = 0) ranked ON ranked.event_id = e.event_id "
                    "WHERE e.ends_ms >= ? AND e.ends_ms < ? AND ranked.place <= ? AND NOT EXISTS "
                    "(SELECT 1 FROM event_confirmations k WHERE k.event_id = e.event_id AND "
                    "k.driver_id = ranked.driver_id) ORDER BY e.ends_ms DESC, e.event_id, "
                    "ranked.place",
                {endedFromMs, endedToMs, int64_t{maxRank}});
        });
        std::vector<WinnerRecord> winners;
        for (const auto& row : rows) {
            WinnerRecord winner;
            winner.event = readEvent(row);
            // The event fills columns 0 to 7, so the ranked columns start at 8. Adding a column to
            // kEventColumns shifts all of these.
            winner.ride.driverPublicId = row.text(8);
            winner.ride.driverName = row.text(9);
            winner.ride.timeMs = row.integer(10);
            winner.ride.bike = row.text(11);
            // The ranked query does not select a level for the ride; it is the level of the event.
            winner.ride.levelId = winner.event.levelId;
            winner.rank = static_cast<int>(row.integer(12));
            winners.push_back(std::move(winner));
        }
        return winners;
    }

    bool confirmWin(const std::string& eventId, const std::string& driverPublicId, int rank,
                    int64_t nowMs) override {
        // A confirmation that is already stored gives false instead of an error, so of two
        // simultaneous requests only one gets true. The rank is stored as given and not checked
        // against the ranking here.
        return with([&](SqlConnection& c) {
            try {
                c.execute(
                    "INSERT INTO event_confirmations (event_id, driver_id, rank, confirmed_ms) "
                    "VALUES (?, ?, ?, ?)",
                    {eventId, driverPublicId, int64_t{rank}, nowMs});
                return true;
            } catch (const UniqueViolation&) {
                return false;
            }
        });
    }

    // ---- house riders

    bool ensureHouseDriver(const std::string& publicId, const std::string& name,
                           int64_t nowMs) override {
        // The conflict clause covers only the public id, so a second run updates the same house
        // driver. A name key held by another driver still raises UniqueViolation, which becomes
        // false and tells the seeding that a player has the name.
        return with([&](SqlConnection& c) {
            try {
                // The secret hash is no SHA-256 text, so no private id ever matches it.
                c.execute(
                    "INSERT INTO drivers (public_id, secret_hash, name, name_key, created_ms, "
                    "house) VALUES (?, ?, ?, ?, ?, 1) ON CONFLICT (public_id) DO UPDATE SET "
                    "name = excluded.name, name_key = excluded.name_key, key_version = 2, "
                    "house = 1",
                    {publicId, "house:" + publicId, name, nameKey(name), nowMs});
                return true;
            } catch (const UniqueViolation&) {
                return false;
            }
        });
    }

    void replaceRide(const RideRecord& ride) override {
        // The upsert without the condition of saveBestRide(): the new ride is stored even when it
        // is slower, so seeding again always leaves the rides of the current recordings.
        with([&](SqlConnection& c) {
            return c.execute(
                kRideUpsert,
                {ride.driverPublicId, ride.levelId, ride.type, ride.timeMs, ride.bike, ride.steps,
                 int64_t{ride.validated}, ride.checkNote, ride.stuntScore, ride.uploadedMs});
        });
    }

    void addHouseEventRides(const std::string& eventId) override {
        // Copies the validated house rides of the event's level into the event, dated at its start
        // so that they rank by the event's own time line. Entries that exist are left alone, so
        // replacing a house ride later does not change an event it has already entered. An unknown
        // event id selects no rows and adds nothing.
        with([&](SqlConnection& c) {
            return c.execute(
                "INSERT INTO event_rides (event_id, driver_id, time_ms, bike, steps, validated, "
                "check_note, uploaded_ms) SELECT e.event_id, r.driver_id, r.time_ms, r.bike, "
                "r.steps, r.validated, r.check_note, e.starts_ms FROM events e JOIN rides r ON "
                "r.level_id = e.level_id AND r.type = 'time' JOIN drivers d ON d.public_id = "
                "r.driver_id WHERE e.event_id = ? AND d.house = 1 AND r.validated = 1 "
                "ON CONFLICT (event_id, driver_id) DO NOTHING",
                {eventId});
        });
    }

    // ---- support desk and newsletter

    void createSupportRequest(const std::string& requestHash, const std::string& email,
                              const std::string& details, const std::string& device,
                              const std::string& saveGame, const std::string& gameVersion,
                              const std::string& osVersion, int64_t nowMs) override {
        with([&](SqlConnection& c) {
            return c.execute(
                "INSERT INTO support_requests (request_hash, email, details, device, save_game, "
                "game_version, os_version, created_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {requestHash, email, details, device, saveGame, gameVersion, osVersion, nowMs});
        });
    }

    bool attachFixedSave(const std::string& requestHash, const std::string& saveGame,
                         int64_t nowMs) override {
        // False when no request has this hash. A later call replaces the earlier fixed save and
        // its time.
        return with([&](SqlConnection& c) {
            return c.execute(
                       "UPDATE support_requests SET fixed_save = ?, fixed_ms = ? WHERE "
                       "request_hash = ?",
                       {saveGame, nowMs, requestHash}) > 0;
        });
    }

    std::optional<std::string> fixedSave(const std::string& requestHash) override {
        // Nothing is returned both for an unknown request and for one that has no fixed save yet;
        // the caller cannot tell these apart.
        auto rows = with([&](SqlConnection& c) {
            return c.query(
                "SELECT fixed_save FROM support_requests WHERE request_hash = ? AND "
                "fixed_save IS NOT NULL",
                {requestHash});
        });
        if (rows.empty())
            return std::nullopt;
        return rows[0].text(0);
    }

    std::string registerNewsletter(const std::string& newId, const std::string& email,
                                   const std::string& emailKey, const std::string& source,
                                   int64_t nowMs) override {
        // Returns the id that is valid for the address key: newId on the first registration, the
        // older id on any later one, when the insert does nothing. Reading it back afterwards
        // gives both cases, and two simultaneous requests, the same answer.
        return with([&](SqlConnection& c) {
            c.execute(
                "INSERT INTO newsletter (registration_id, email, email_key, source, created_ms) "
                "VALUES (?, ?, ?, ?, ?) ON CONFLICT (email_key) DO NOTHING",
                {newId, email, emailKey, source, nowMs});
            return c.query("SELECT registration_id FROM newsletter WHERE email_key = ?", {emailKey})
                .at(0)
                .text(0);
        });
    }

    // ---- friends and groups

    bool addFriend(const std::string& driverId, const std::string& friendId,
                   int64_t nowMs) override {
        // Stores one direction only: the friend does not get the driver in return. False when the
        // pair was already there.
        return with([&](SqlConnection& c) {
            return c.execute(
                       "INSERT INTO friends (driver_id, friend_id, created_ms) VALUES (?, ?, ?) "
                       "ON CONFLICT (driver_id, friend_id) DO NOTHING",
                       {driverId, friendId, nowMs}) > 0;
        });
    }

    bool removeFriend(const std::string& driverId, const std::string& friendId) override {
        return with([&](SqlConnection& c) {
            return c.execute("DELETE FROM friends WHERE driver_id = ? AND friend_id = ?",
                             {driverId, friendId}) > 0;
        });
    }

    std::vector<DriverRecord> friendsOf(const std::string& driverId) override {
        // The inner join leaves out friends whose driver row does not exist. Sorting by name key
        // puts names in order regardless of their case.
        return manyDrivers(
            "SELECT d.public_id, d.name FROM friends f JOIN drivers d ON d.public_id = f.friend_id "
            "WHERE f.driver_id = ? ORDER BY d.name_key",
            {driverId});
    }

    bool createGroup(const std::string& publicId, const std::string& name,
                     const std::string& passwordHash, const std::string& ownerId,
                     int64_t nowMs) override {
        // The group and the owner's membership are stored together or not at all, so a group
        // cannot be left behind without its owner as a member.
        return with([&](SqlConnection& c) {
            WriteTransaction transaction(c);
            try {
                c.execute(
                    "INSERT INTO driver_groups (public_id, name, name_key, password_hash, "
                    "owner_id, "
                    "created_ms) VALUES (?, ?, ?, ?, ?, ?)",
                    {publicId, name, foldCase(name), passwordHash, ownerId, nowMs});
            } catch (const UniqueViolation&) {
                // Leaving without commit() makes the transaction's destructor roll back before the
                // connection goes back to the pool.
                return false;
            }
            c.execute("INSERT INTO group_members (group_id, driver_id, joined_ms) VALUES (?, ?, ?)",
                      {publicId, ownerId, nowMs});
            transaction.commit();
            return true;
        });
    }

    std::optional<GroupRecord> groupByName(const std::string& name) override {
        // Must fold the name the same way as createGroup() does, or stored groups would not be
        // found. This is foldCase() and not the nameKey() used for drivers.
        auto rows = with([&](SqlConnection& c) {
            return c.query(
                "SELECT public_id, name, password_hash FROM driver_groups WHERE name_key = ?",
                {foldCase(name)});
        });
        if (rows.empty())
            return std::nullopt;
        GroupRecord group{rows[0].text(0), rows[0].text(1), rows[0].text(2), {}};
        // Runs after the first lease has been returned; called inside the lambda above it would
        // need a second connection while holding one. The two reads are separate, so a member who
        // joins in between may already be listed.
        group.members = membersOf(group.publicId);
        return group;
    }

    bool addMember(const std::string& groupId, const std::string& driverId,
                   int64_t nowMs) override {
        // Joining twice is no error: the second call changes nothing and returns false. The
        // password has to be checked by the caller, as this method does not look at it.
        return with([&](SqlConnection& c) {
            return c.execute(
                       "INSERT INTO group_members (group_id, driver_id, joined_ms) VALUES (?, ?, "
                       "?) "
                       "ON CONFLICT (group_id, driver_id) DO NOTHING",
                       {groupId, driverId, nowMs}) > 0;
        });
    }

    bool removeMember(const std::string& groupId, const std::string& driverId) override {
        // Deletes the membership alone; the group stays, even when its last member or its owner
        // leaves.
        return with([&](SqlConnection& c) {
            return c.execute("DELETE FROM group_members WHERE group_id = ? AND driver_id = ?",
                             {groupId, driverId}) > 0;
        });
    }

    bool isMember(const std::string& groupId, const std::string& driverId) override {
        return with([&](SqlConnection& c) {
            return !c.query("SELECT 1 FROM group_members WHERE group_id = ? AND driver_id = ?",
                            {groupId, driverId})
                        .empty();
        });
    }

    std::vector<GroupRecord> groupsOf(const std::string& driverId) override {
        auto rows = with([&](SqlConnection& c) {
            return c.query(
                "SELECT g.public_id, g.name FROM group_members m JOIN driver_groups g ON "
                "g.public_id = m.group_id WHERE m.driver_id = ? ORDER BY g.name_key",
                {driverId});
        });
        std::vector<GroupRecord> groups;
        for (const auto& row : rows) {
            // The password hash is left empty, as it is not selected here; only groupByName()
            // supplies it. Members are fetched with one further query per group, so a driver in
            // five groups costs six calls.
            GroupRecord group{row.text(0), row.text(1), {}, {}};
            group.members = membersOf(group.publicId);
            groups.push_back(std::move(group));
        }
        return groups;
    }

private:
    // For lookups by a single value. The SQL must have exactly one placeholder and select what
    // manyDrivers() expects.
    std::optional<DriverRecord> oneDriver(std::string_view sql, const std::string& value) {
        auto drivers = manyDrivers(sql, {value});
        if (drivers.empty())
            return std::nullopt;
        return drivers[0];
    }

    // The statement must select the public id and then the name, since the record is filled by
    // position.
    std::vector<DriverRecord> manyDrivers(std::string_view sql,
                                          const std::vector<SqlValue>& params) {
        auto rows = with([&](SqlConnection& c) { return c.query(sql, params); });
        std::vector<DriverRecord> drivers;
        for (const auto& row : rows) drivers.push_back({row.text(0), row.text(1)});
        return drivers;
    }

    std::vector<DriverRecord> membersOf(const std::string& groupId) {
        return manyDrivers(
            "SELECT d.public_id, d.name FROM group_members m JOIN drivers d ON "
            "d.public_id = m.driver_id WHERE m.group_id = ? ORDER BY d.name_key",
            {groupId});
    }

    // For any statement whose columns follow the order that readRide() expects. The connection is
    // already back in the pool when the rows are converted.
    std::vector<RideRecord> manyRides(const std::string& sql, const std::vector<SqlValue>& params) {
        auto rows = with([&](SqlConnection& c) { return c.query(sql, params); });
        std::vector<RideRecord> rides;
        rides.reserve(rows.size());
        for (const auto& row : rows) rides.push_back(readRide(row));
        return rides;
    }

    std::optional<RideRecord> oneRide(const std::string& driverPublicId, const std::string& levelId,
                                      const std::string& type, bool plausibleOnly) {
        // The extra condition holds no placeholder, so the same three parameters fit both forms.
        // The upsert keeps one ride per driver, level and type, so at most one row comes back.
        auto rides = manyRides("SELECT " + rideColumns(true) +
                                   " FROM rides r JOIN drivers d ON d.public_id = r.driver_id "
                                   "WHERE r.driver_id = ? AND r.level_id = ? AND r.type = ?" +
                                   (plausibleOnly ? " AND r.validated = 1" : ""),
                               {driverPublicId, levelId, type});
        if (rides.empty())
            return std::nullopt;
        return rides[0];
    }

    // Gives event rides the column layout of rideColumns(). The level comes from the event and the
    // type is the constant 'time', because the rows of event_rides are written without either. The
    // table alias r lets callers append kRideOrder and conditions on r.
    static std::string eventRideSelect(bool withSteps) {
        return std::string("SELECT r.driver_id, d.name, e.level_id, 'time', r.time_ms, r.bike, ") +
               (withSteps ? "r.steps" : "''") +
               ", r.validated, r.check_note, r.uploaded_ms, d.house FROM event_rides r JOIN "
               "drivers d ON "
               "d.public_id = r.driver_id JOIN events e ON e.event_id = r.event_id";
    }

    std::string engine_;
    ConnectionPool pool_;
    // The counters are atomic because requests on several threads share this object. Relaxed
    // increments are enough, as no other data is read on the strength of their values.
    std::atomic<uint64_t> calls_{0};
    std::atomic<uint64_t> micros_{0};
    // Starts at zero, so the first settling after a start also sweeps.
    std::atomic<int64_t> lastBucketSweepMs_{0};
};

}  // namespace

// The constructor takes every engine other than "postgres" for SQLite, so this check is what keeps
// a misspelt name from opening a SQLite file. Connecting and migrating happen before this returns,
// so their errors reach the caller here and not at the first request.
std::unique_ptr<Storage> openStorage(const StorageSettings& settings) {
    if (settings.engine != "sqlite" && settings.engine != "postgres") {
        throw StorageError("unknown storage engine " + settings.engine);
    }
    return std::make_unique<SqlStorage>(settings);
}

}  // namespace Trelvex::Service
