/*
 * Runs SQL on one SQLite handle and hands rows back as optional strings. query() and execute()
 * both get their statement from prepare(), which caches it by SQL text and binds the parameters,
 * then step it and reset it for the next use; failures after preparation go through fail(). The
 * per-database mutex is taken by execute() for one statement, or by beginWrite() until commit() or
 * rollback() ends the transaction, while query() never takes it.
 */
#include <sqlite3.h>

#include <map>
#include <memory>
#include <mutex>

#include "backend/src/service/Sql.h"

namespace Trelvex::Service {
namespace {

// SQLite lets one writer in at a time and makes the others sleep and retry, which turns a burst
// of uploads into long waits. Writers of this process queue on a mutex per database instead;
// other processes still meet the busy timeout.
std::shared_ptr<std::mutex> writerLockFor(const std::string& path) {
    static std::mutex registryMutex;
    // Weak pointers let a mutex die with the last connection that holds it; a later caller for the
    // same path then finds an expired entry and replaces it. The key is the path text exactly as
    // given.
    static std::map<std::string, std::weak_ptr<std::mutex>> registry;
    std::lock_guard lock(registryMutex);
    auto existing = registry[path].lock();
    if (!existing) {
        existing = std::make_shared<std::mutex>();
        registry[path] = existing;
    }
    return existing;
}

// The handle is opened with NOMUTEX, so SQLite does no locking of its own on it and one connection
// must not be used by two threads at once. The connection owns both the handle and the cached
// statements.
class SqliteConnection final : public SqlConnection {
public:
    SqliteConnection(const std::string& path, const std::string& synchronous)
        : writerLock_(writerLockFor(path)) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // A failed open usually still yields a handle, which carries the error text and has to
            // be closed; it is null only when SQLite could not allocate it. The message must be
            // copied before the close.
            std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw StorageError("cannot open " + path + ": " + why);
        }
        sqlite3_busy_timeout(db_, 10000);
        executeScript("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=" +
                      synchronous + ";");
    }
    ~SqliteConnection() override {
        // Statements go first: sqlite3_close refuses with SQLITE_BUSY while any of them is still
        // alive.
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }

    std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* statement = prepare(sql, params);
        std::vector<SqlRow> rows;
        for (;;) {
            int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                fail(statement, rc);
            int count = sqlite3_column_count(statement);
            std::vector<std::optional<std::string>> columns;
            columns.reserve(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                if (sqlite3_column_type(statement, i) == SQLITE_NULL) {
                    columns.emplace_back();
                } else {
                    // The text call must come before sqlite3_column_bytes, since it may convert
                    // the value (an integer 42 becomes "42") and the length has to be that of the
                    // converted text. Passing the length keeps embedded zero bytes.
                    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                    columns.emplace_back(
                        std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, i))));
                }
            }
            rows.emplace_back(std::move(columns));
        }
        sqlite3_reset(statement);
        return rows;
    }

    int64_t execute(std::string_view sql, const std::vector<SqlValue>& params) override {
        std::unique_lock<std::mutex> writing;
        // Inside beginWrite() this connection already holds the mutex, and locking a std::mutex
        // twice from one thread would deadlock. Outside a transaction, the lock lives until the
        // function returns, so the change count is read under it too.
        if (!transaction_.owns_lock())
            writing = std::unique_lock(*writerLock_);
        sqlite3_stmt* statement = prepare(sql, params);
        int rc;
        // Rows are stepped over and dropped, so a statement that yields some still runs to its
        // end.
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            fail(statement, rc);
        sqlite3_reset(statement);
        return sqlite3_changes(db_);
    }

    void executeScript(std::string_view sql) override {
        char* message = nullptr;
        std::string text(sql);
        if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::string why = message ? message : "unknown error";
            sqlite3_free(message);
            throw StorageError("sqlite: " + why);
        }
    }

    // IMMEDIATE takes the write lock up front: a read lock upgraded later could fail with
    // SQLITE_BUSY without waiting.
    void beginWrite() override {
        // The mutex comes before BEGIN, so threads queue here rather than in SQLite's busy wait.
        // If BEGIN fails it is released again, or the next writer would wait forever.
        transaction_ = std::unique_lock(*writerLock_);
        try {
            executeScript("BEGIN IMMEDIATE");
        } catch (...) {
            transaction_ = {};
            throw;
        }
    }
    // When COMMIT throws, the mutex stays held; rollback() releases it whether or not its own
    // statement succeeds.
    void commit() override {
        executeScript("COMMIT");
        transaction_ = {};
    }
    void rollback() override {
        try {
            executeScript("ROLLBACK");
        } catch (...) {
            transaction_ = {};
            throw;
        }
        transaction_ = {};
    }
    void lockForMigration() override {}
    std::string engine() const override { return "sqlite"; }

private:
    sqlite3_stmt* prepare(std::string_view sql, const std::vector<SqlValue>& params) {
        std::string key(sql);
        // A reference into the map, so preparing fills the cache entry directly. A failed prepare
        // erases the entry, and the reference is dead from then on.
        sqlite3_stmt*& statement = statements_[key];
        if (!statement) {
            if (sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()),
                                   SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
                std::string why = sqlite3_errmsg(db_);
                statements_.erase(key);
                throw StorageError("sqlite prepare: " + why);
            }
        }
        // A reset keeps old bindings, so without this a shorter parameter list would reuse values
        // from the previous call; unbound parameters read as NULL instead.
        sqlite3_clear_bindings(statement);
        for (size_t i = 0; i < params.size(); ++i) {
            int index = static_cast<int>(i + 1);
            const SqlValue& value = params[i];
            int rc;
            if (std::holds_alternative<std::nullptr_t>(value)) {
                rc = sqlite3_bind_null(statement, index);
            } else if (auto* number = std::get_if<int64_t>(&value)) {
                rc = sqlite3_bind_int64(statement, index, *number);
            } else {
                const auto& text = std::get<std::string>(value);
                // SQLITE_TRANSIENT makes SQLite copy the text, so the statement does not depend on
                // the caller's strings staying alive.
                rc = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK)
                fail(statement, rc);
        }
        return statement;
    }

    // Reads the message and extended code before the reset, then resets so that the cached
    // statement can be bound again. Duplicate keys get their own exception type, letting callers
    // tell them from other storage errors.
    [[noreturn]] void fail(sqlite3_stmt* statement, int rc) {
        std::string why = sqlite3_errmsg(db_);
        int extended = sqlite3_extended_errcode(db_);
        sqlite3_reset(statement);
        if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY) {
            throw UniqueViolation(why);
        }
        throw StorageError("sqlite (" + std::to_string(rc) + "): " + why);
    }

    std::shared_ptr<std::mutex> writerLock_;
    // Declared after writerLock_ and so destroyed before it: a lock still held is released while
    // the mutex exists.
    std::unique_lock<std::mutex> transaction_;
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace

std::unique_ptr<SqlConnection> openSqlite(const std::string& path, const std::string& synchronous) {
    return std::make_unique<SqliteConnection>(path, synchronous);
}

}  // namespace Trelvex::Service
