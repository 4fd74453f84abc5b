#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Trelvex::Service {

// A bound statement parameter. Values are always bound, never pasted into SQL text.
using SqlValue = std::variant<std::nullptr_t, int64_t, std::string>;

// One result row; every column arrives as text (or none for NULL), the way libpq delivers it.
class SqlRow final {
public:
    explicit SqlRow(std::vector<std::optional<std::string>> columns)
        : columns_(std::move(columns)) {}
    size_t size() const { return columns_.size(); }
    bool isNull(size_t i) const { return !columns_.at(i).has_value(); }
    std::string text(size_t i) const { return columns_.at(i).value_or(std::string()); }
    int64_t integer(size_t i) const;

private:
    std::vector<std::optional<std::string>> columns_;
};

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A UNIQUE or PRIMARY KEY constraint refused a row.
class UniqueViolation final : public StorageError {
public:
    using StorageError::StorageError;
};

// One connection of one engine. SQL is written once with '?' placeholders; each engine turns
// them into its own form. Used by one thread at a time (the pool hands connections out).
class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual std::vector<SqlRow> query(std::string_view sql,
                                      const std::vector<SqlValue>& params) = 0;
    // Returns the number of rows changed.
    virtual int64_t execute(std::string_view sql, const std::vector<SqlValue>& params) = 0;
    // Several statements without parameters (migrations).
    virtual void executeScript(std::string_view sql) = 0;
    virtual void beginWrite() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Serialises migrations between processes sharing one database.
    virtual void lockForMigration() = 0;
    virtual std::string engine() const = 0;
};

// Commits on commit(), rolls back when left otherwise.
class WriteTransaction final {
public:
    explicit WriteTransaction(SqlConnection& connection) : connection_(connection) {
        connection_.beginWrite();
    }
    ~WriteTransaction() {
        if (!done_) {
            try {
                connection_.rollback();
            } catch (...) {
            }
        }
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void commit() {
        connection_.commit();
        done_ = true;
    }

private:
    SqlConnection& connection_;
    bool done_ = false;
};

std::unique_ptr<SqlConnection> openSqlite(const std::string& path, const std::string& synchronous);
std::unique_ptr<SqlConnection> openPostgres(const std::string& connectionString);

}  // namespace Trelvex::Service
