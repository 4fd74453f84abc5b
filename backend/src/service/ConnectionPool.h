#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "backend/src/service/Sql.h"

namespace Trelvex::Service {

// Hands each worker thread a connection of its own; opens them lazily, up to the pool size,
// and replaces one that failed.
class ConnectionPool final {
public:
    using Factory = std::function<std::unique_ptr<SqlConnection>()>;

    class Lease final {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease() { pool_.giveBack(std::move(connection_), broken_); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection& operator*() const { return *connection_; }
        SqlConnection* operator->() const { return connection_.get(); }
        // The connection is in an unknown state; close it instead of reusing it.
        void discard() { broken_ = true; }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<SqlConnection> connection_;
        bool broken_ = false;
    };

    ConnectionPool(Factory factory, size_t size);
    Lease acquire();

private:
    void giveBack(std::unique_ptr<SqlConnection> connection, bool broken);

    Factory factory_;
    size_t size_;
    size_t open_ = 0;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    std::mutex mutex_;
    std::condition_variable available_;
};

}  // namespace Trelvex::Service
