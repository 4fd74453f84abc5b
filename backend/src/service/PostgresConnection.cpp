/*
 * Implements the SQL connection interface over one libpq connection. Statements with parameters go
 * through run(), which renumbers the placeholders, sends the values as text and hands back a
 * checked result; scripts and transaction commands go through executeScript(). Both paths use
 * check() to turn a failed result into an exception, and Result frees the results that succeed.
 */
#include <libpq-fe.h>

#include <cstring>

#include "backend/src/service/Sql.h"

namespace Trelvex::Service {
namespace {

// '?' -> $1, $2, ... (our SQL has no '?' inside literals).
std::string numberPlaceholders(std::string_view sql) {
    // "a = ? AND b = ?" becomes "a = $1 AND b = $2"; the numbers follow the order of the
    // parameters.
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 1;
    for (char c : sql) {
        if (c == '?') {
            out += '$';
            out += std::to_string(next++);
        } else {
            out += c;
        }
    }
    return out;
}

// Sole owner of a libpq result. Copying is deleted because two owners would clear the same result
// twice.
class Result final {
public:
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    PGresult* get() const { return result_; }

private:
    PGresult* result_;
};

class PostgresConnection final : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& connectionString)
        : connection_(PQconnectdb(connectionString.c_str())) {
        // libpq hands back a connection object even when connecting fails, and the destructor does
        // not run after a throwing constructor, so it is finished here, once its message has been
        // copied.
        if (PQstatus(connection_) != CONNECTION_OK) {
            std::string why = PQerrorMessage(connection_);
            PQfinish(connection_);
            throw StorageError("cannot connect to PostgreSQL: " + why);
        }
        executeScript("SET client_min_messages TO WARNING");
    }
    ~PostgresConnection() override { PQfinish(connection_); }

    std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& params) override {
        Result result(run(sql, params));
        std::vector<SqlRow> rows;
        int count = PQntuples(result.get());
        int fields = PQnfields(result.get());
        rows.reserve(static_cast<size_t>(count));
        for (int r = 0; r < count; ++r) {
            std::vector<std::optional<std::string>> columns;
            columns.reserve(static_cast<size_t>(fields));
            for (int f = 0; f < fields; ++f) {
                // libpq returns an empty string for a null too, so only this test keeps the two
                // apart.
                if (PQgetisnull(result.get(), r, f)) {
                    columns.emplace_back();
                } else {
                    columns.emplace_back(
                        std::string(PQgetvalue(result.get(), r, f),
                                    static_cast<size_t>(PQgetlength(result.get(), r, f))));
                }
            }
            rows.emplace_back(std::move(columns));
        }
        return rows;
    }

    int64_t execute(std::string_view sql, const std::vector<SqlValue>& params) override {
        Result result(run(sql, params));
        const char* changed = PQcmdTuples(result.get());
        // The count is an empty string for commands that affect no rows by nature, such as CREATE
        // TABLE; that gives 0.
        return changed && *changed ? std::stoll(changed) : 0;
    }

    void executeScript(std::string_view sql) override {
        // PQexec needs a terminated string, which a string_view does not promise. Unlike
        // PQexecParams it accepts several statements in one text.
        std::string text(sql);
        Result result(PQexec(connection_, text.c_str()));
        check(result.get());
    }

    void beginWrite() override { executeScript("BEGIN"); }
    void commit() override { executeScript("COMMIT"); }
    void rollback() override { executeScript("ROLLBACK"); }
    // The lock belongs to the transaction and is released by its commit or rollback, so
    // beginWrite() must come first.
    void lockForMigration() override { executeScript("SELECT pg_advisory_xact_lock(7354001)"); }
    std::string engine() const override { return "postgres"; }

private:
    PGresult* run(std::string_view sql, const std::vector<SqlValue>& params) {
        std::string text = numberPlaceholders(sql);
        // Sized once up front: values points into these strings, and growing the vector could move
        // them. A parameter that is neither number nor string keeps its null pointer, which libpq
        // sends as NULL.
        std::vector<std::string> storage(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (size_t i = 0; i < params.size(); ++i) {
            if (auto* number = std::get_if<int64_t>(&params[i])) {
                storage[i] = std::to_string(*number);
                values[i] = storage[i].c_str();
            } else if (auto* string = std::get_if<std::string>(&params[i])) {
                values[i] = string->c_str();
            }
        }
        PGresult* result = PQexecParams(connection_, text.c_str(), static_cast<int>(params.size()),
                                        nullptr, values.data(), nullptr, nullptr, 0);
        // No Result owns the pointer yet, so a throw from check() would leak it. On success the
        // caller takes ownership.
        try {
            check(result);
        } catch (...) {
            PQclear(result);
            throw;
        }
        return result;
    }

    void check(PGresult* result) {
        ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return;
        const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        std::string why = PQresultErrorMessage(result);
        // With no result at all, libpq reports a fatal status and an empty message; the reason is
        // then found on the connection.
        if (why.empty())
            why = PQerrorMessage(connection_);
        // 23505 is the SQLSTATE for a unique violation, given its own type so that callers can
        // tell it from other failures.
        if (state && std::strcmp(state, "23505") == 0)
            throw UniqueViolation(why);
        throw StorageError("postgres: " + why);
    }

    PGconn* connection_;
};

}  // namespace

std::unique_ptr<SqlConnection> openPostgres(const std::string& connectionString) {
    return std::make_unique<PostgresConnection>(connectionString);
}

}  // namespace Trelvex::Service
