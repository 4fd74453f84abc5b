#include "backend/src/service/Backup.h"

#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "backend/src/service/Sql.h"

extern char** environ;

namespace Trelvex::Service {
namespace {

// Copies every page of from into to. live: from is a database in service, in WAL mode; its
// pages are copied in one step under one read transaction, a consistent snapshot that writers
// do not wait for (the WAL takes their pages meanwhile). Copied in small steps instead, a live
// database restarts the copy at every write and it never ends while uploads go on. Otherwise
// (a restore, the service stopped) in steps of a few hundred pages.
void copySqlite(const std::string& fromPath, int fromFlags, const std::string& toPath, bool live) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    auto closeBoth = [&] {
        sqlite3_close(from);
        sqlite3_close(to);
    };
    if (sqlite3_open_v2(fromPath.c_str(), &from, fromFlags, nullptr) != SQLITE_OK ||
        sqlite3_open_v2(toPath.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
        std::string why = from ? sqlite3_errmsg(from) : "out of memory";
        closeBoth();
        throw StorageError("cannot open " + fromPath + " or " + toPath + ": " + why);
    }
    sqlite3_busy_timeout(from, 10000);
    sqlite3_busy_timeout(to, 10000);
    // Only a database of ours is worth copying (and worth overwriting another with).
    sqlite3_stmt* check = nullptr;
    bool ours = sqlite3_prepare_v2(from, "SELECT COUNT(*) FROM schema_migrations", -1, &check,
                                   nullptr) == SQLITE_OK &&
                sqlite3_step(check) == SQLITE_ROW;
    sqlite3_finalize(check);
    if (!ours) {
        closeBoth();
        throw StorageError(fromPath + " is not a trelvex-service database");
    }
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        std::string why = sqlite3_errmsg(to);
        closeBoth();
        throw StorageError("cannot start the copy: " + why);
    }
    int rc;
    while ((rc = sqlite3_backup_step(backup, live ? -1 : 256)) == SQLITE_OK || rc == SQLITE_BUSY ||
           rc == SQLITE_LOCKED) {
        if (rc != SQLITE_OK)
            sqlite3_sleep(20);
    }
    sqlite3_backup_finish(backup);
    std::string why = sqlite3_errmsg(to);
    closeBoth();
    if (rc != SQLITE_DONE)
        throw StorageError("the copy failed: " + why);
}

// Runs a program found on PATH with its arguments, without a shell.
void runTool(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw StorageError("cannot run " + args[0] + " (is the PostgreSQL client installed?)");
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw StorageError(args[0] + " failed (its messages are above)");
}

// What a run that was killed may have left: the copy and its rollback journal.
void removePartial(const std::string& partial) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(partial + suffix, ignored);
}

}  // namespace

void backupStorage(const StorageSettings& settings, const std::string& file) {
    std::string partial = file + ".partial";
    removePartial(partial);
    try {
        if (settings.engine == "sqlite") {
            copySqlite(settings.sqlitePath, SQLITE_OPEN_READONLY, partial, true);
        } else {
            runTool({"pg_dump", "--format=custom", "--no-owner", "--file=" + partial,
                     "--dbname=" + settings.postgres});
        }
    } catch (...) {
        removePartial(partial);
        throw;
    }
    std::filesystem::rename(partial, file);
}

void restoreStorage(const StorageSettings& settings, const std::string& file) {
    if (!std::filesystem::is_regular_file(file))
        throw StorageError("no backup file " + file);
    if (settings.engine == "sqlite") {
        copySqlite(file, SQLITE_OPEN_READONLY, settings.sqlitePath, false);
    } else {
        // One transaction: a restore that fails half-way leaves the database as it was.
        runTool({"pg_restore", "--clean", "--if-exists", "--no-owner", "--single-transaction",
                 "--exit-on-error", "--dbname=" + settings.postgres, file});
    }
}

}  // namespace Trelvex::Service
