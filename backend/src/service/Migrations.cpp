/*
 * Brings a database up to the newest schema this program knows, inside one write transaction. The
 * recorded version is read only after the migration lock is held, so a process that waited for the
 * lock sees what the one before it applied.
 */
#include "backend/src/service/Migrations.h"

#include <chrono>

namespace Trelvex::Service {

int migrate(SqlConnection& connection, const std::vector<Migration>& migrations) {
    int newestKnown = 0;
    for (const auto& migration : migrations) newestKnown = std::max(newestKnown, migration.version);

    // Several processes may start at once on one database: the lock comes before anything else.
    WriteTransaction transaction(connection);
    connection.lockForMigration();
    connection.executeScript(
        "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
        "name TEXT NOT NULL, applied_ms BIGINT NOT NULL)");
    // A fresh table yields 0 instead of null, so migration versions have to start at 1.
    auto rows = connection.query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {});
    int current = static_cast<int>(rows.at(0).integer(0));
    if (current > newestKnown) {
        throw StorageError("the database has schema version " + std::to_string(current) +
                           ", newer than this program (" + std::to_string(newestKnown) + ")");
    }
    int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    for (const auto& migration : migrations) {
        // At version 3 with migrations 1 to 5, only 4 and 5 run. The list must ascend: a lower
        // version placed after a higher one would be skipped.
        if (migration.version <= current)
            continue;
        connection.executeScript(migration.sql);
        connection.execute(
            "INSERT INTO schema_migrations (version, name, applied_ms) VALUES (?, ?, ?)",
            {int64_t{migration.version}, migration.name, now});
        current = migration.version;
    }
    transaction.commit();
    return current;
}

}  // namespace Trelvex::Service
