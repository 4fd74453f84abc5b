/*
 * Connections are lent out under one mutex and come back through giveBack when a Lease is
 * destroyed, so the pool must outlive its leases.
 */
#include "backend/src/service/ConnectionPool.h"

namespace Trelvex::Service {

ConnectionPool::ConnectionPool(Factory factory, size_t size)
    : factory_(std::move(factory)), size_(size == 0 ? 1 : size) {}

ConnectionPool::Lease ConnectionPool::acquire() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !idle_.empty() || open_ < size_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    // The slot is claimed before unlocking, so slow opens run in parallel without exceeding size_;
    // a failed open returns it and wakes a waiter.
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, factory_());
    } catch (...) {
        std::lock_guard again(mutex_);
        --open_;
        available_.notify_one();
        throw;
    }
}

void ConnectionPool::giveBack(std::unique_ptr<SqlConnection> connection, bool broken) {
    std::lock_guard lock(mutex_);
    if (broken || !connection) {
        --open_;
    } else {
        idle_.push_back(std::move(connection));
    }
    available_.notify_one();
}

}  // namespace Trelvex::Service
