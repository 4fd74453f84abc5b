/*
 * Runs the listening socket and spreads its connections over several event loops, each driven by
 * one thread. The constructor prepares the loops and TLS, bind() opens the port, and run() then
 * blocks while accept() takes sockets one after another, has HttpCore admit them and starts a
 * session on the loop each was given. stop() only posts a request to the first loop; that loop
 * closes the acceptor, waits for requests in progress and stops every loop, which lets run()
 * return.
 */
#include "backend/src/service/HttpServer.h"

#include <malloc.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <vector>

#include "backend/src/service/HttpCore.h"
#include "backend/src/service/HttpSession.h"

namespace Trelvex::Service {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using TlsStream = asio::ssl::stream<tcp::socket>;

}  // namespace

struct HttpServer::Impl {
    Impl(const ServiceConfig& config, Api& api, AccessLog& log) : core(config, api, log) {
        // hardware_concurrency() may return 0 when the count is unknown, which becomes one loop
        // here; 4 cores give 4 loops and 32 give 8.
        unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
        int count = config.ioThreads > 0 ? config.ioThreads : static_cast<int>(cores);
        for (int i = 0; i < count; ++i) loops.push_back(std::make_unique<asio::io_context>(1));
        // The acceptor and both timers belong to the first loop, so the accept, retry, trim and
        // drain handlers share one thread and need no lock for them or for next.
        acceptor.emplace(*loops[0]);
        retry.emplace(*loops[0]);
        trim.emplace(*loops[0]);
    }

    void accept() {
        // The new socket is tied to this loop for its whole life, while the handler below still
        // runs on the acceptor's loop. With three loops the sockets go to 0, 1, 2, 0 and so on.
        asio::io_context& loop = *loops[next++ % loops.size()];
        acceptor->async_accept(loop, [this](boost::system::error_code ec, tcp::socket socket) {
            // Returning without another accept() ends the chain. The check of stopping also covers
            // a retry that was already due when the acceptor was closed.
            if (ec == asio::error::operation_aborted || core.stopping)
                return;
            if (ec) {
                // Out of descriptors or similar: try again shortly instead of spinning.
                retry->expires_after(std::chrono::milliseconds(50));
                retry->async_wait([this](boost::system::error_code e) {
                    if (!e)
                        accept();
                });
                return;
            }
            admit(std::move(socket));
            accept();
        });
    }

    void admit(tcp::socket socket) {
        boost::system::error_code ec;
        auto peer = socket.remote_endpoint(ec);
        // The peer may be gone already. Nothing has been counted yet, so dropping the socket is
        // enough.
        if (ec)
            return;
        std::string address = peer.address().to_string();
        HttpCore::Admitted admitted = core.admit(address);
        if (admitted.kind == HttpCore::Admission::Refused)
            return;  // closed at once: a refused client costs nothing more
        socket.set_option(tcp::no_delay(true), ec);
        // Taken before the socket is moved into the session. Posting to it makes start() run on
        // the socket's own loop instead of the accepting thread, and the captured pointer keeps
        // the session alive until then.
        auto executor = socket.get_executor();
        if (tls) {
            auto session = std::make_shared<HttpSession<TlsStream>>(
                core, TlsStream(std::move(socket), *tls), std::move(address), admitted);
            asio::post(executor, [session] { session->start(); });
        } else {
            auto session = std::make_shared<HttpSession<tcp::socket>>(core, std::move(socket),
                                                                      address, admitted);
            asio::post(executor, [session] { session->start(); });
        }
    }

    // glibc keeps the memory of closed connections in its per-thread arenas; once many of the
    // connections of a peak have gone, it is handed back to the system.
    void trimLater() {
        trim->expires_after(std::chrono::seconds(5));
        trim->async_wait([this](boost::system::error_code ec) {
            if (ec || core.stopping)
                return;
            auto [peak, open] = core.takePeak();
            // takePeak() also restarts the peak, so each round looks at one interval: a peak of
            // 1000 with 700 still open is a drop of 300 and trims, a drop of 200 does not.
            if (peak - open >= 256)
                ::malloc_trim(0);
            trimLater();
        });
    }

    // Stops accepting, lets the requests in progress finish (for up to ten seconds), then
    // stops every loop.
    void drain(int ticksLeft) {
        if (core.inFlight.load() == 0 || ticksLeft <= 0) {
            for (auto& loop : loops) loop->stop();
            return;
        }
        // Each tick is 10 ms, so the 1000 that stop() passes make the ten seconds. Setting the
        // shared timer anew also cancels a waiting accept retry, whose handler then sees an error
        // and does not accept.
        retry->expires_after(std::chrono::milliseconds(10));
        retry->async_wait([this, ticksLeft](boost::system::error_code) { drain(ticksLeft - 1); });
    }

    // Members are destroyed from the last to the first: the acceptor and timers go before the
    // loops they run on, and the loops, whose pending handlers can hold sessions, go before the
    // core those sessions were given. Keep this order.
    HttpCore core;
    std::vector<std::unique_ptr<asio::io_context>> loops;
    std::optional<tcp::acceptor> acceptor;
    std::optional<asio::steady_timer> retry;
    std::optional<asio::steady_timer> trim;
    std::optional<asio::ssl::context> tls;
    size_t next = 0;
};

HttpServer::HttpServer(const ServiceConfig& config, Api& api, AccessLog& log)
    : impl_(std::make_unique<Impl>(config, api, log)) {
    // One of the two settings is enough to choose TLS, so a half-filled configuration fails while
    // loading instead of falling back to plain HTTP.
    bool haveCert = !config.certFile.empty() || !config.keyFile.empty();
    if (haveCert) {
        try {
            impl_->tls.emplace(asio::ssl::context::tls_server);
            impl_->tls->set_options(asio::ssl::context::default_workarounds |
                                    asio::ssl::context::no_sslv2 | asio::ssl::context::no_sslv3 |
                                    asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1 |
                                    asio::ssl::context::single_dh_use);
            impl_->tls->use_certificate_chain_file(config.certFile);
            impl_->tls->use_private_key_file(config.keyFile, asio::ssl::context::pem);
            SSL_CTX* native = impl_->tls->native_handle();
            // OpenSSL's server-side session cache keeps every session (up to 20,480) after its
            // connection closed; resumption works without it through tickets, which the
            // client keeps. Idle connections give their record buffers back until they read.
            SSL_CTX_set_session_cache_mode(native, SSL_SESS_CACHE_OFF);
            SSL_CTX_set_mode(native, SSL_MODE_RELEASE_BUFFERS);
        } catch (const std::exception&) {
            throw std::runtime_error("cannot load the TLS certificate " + config.certFile +
                                     " and key " + config.keyFile);
        }
    } else if (!isLoopback(config.bind)) {
        throw std::runtime_error("refusing plain HTTP on " + config.bind +
                                 ": set certFile and keyFile, or bind to 127.0.0.1");
    }
}

HttpServer::~HttpServer() {
    // Waits for the workers before any member goes away, also when run() was never called; after
    // run() the pool is already joined and this returns at once.
    if (impl_)
        impl_->core.workers.join();
}

bool HttpServer::tls() const {
    return impl_->tls.has_value();
}

int HttpServer::eventLoops() const {
    return static_cast<int>(impl_->loops.size());
}

const Metrics& HttpServer::metrics() const {
    return impl_->core.metrics;
}

int HttpServer::bind() {
    const ServiceConfig& config = impl_->core.config;
    std::string where = config.bind + ":" + std::to_string(config.port);
    try {
        // make_address() takes only numeric addresses and resolves no names, so localhost is
        // translated by hand.
        std::string host = config.bind == "localhost" ? "127.0.0.1" : config.bind;
        tcp::endpoint endpoint(asio::ip::make_address(host),
                               static_cast<unsigned short>(config.port));
        tcp::acceptor& acceptor = *impl_->acceptor;
        acceptor.open(endpoint.protocol());
        // Allows a restart to bind the port while connections of the previous process still linger
        // in TIME_WAIT.
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen(asio::socket_base::max_listen_connections);
        // Asked of the socket rather than the configuration: with port 0 the system picks a free
        // one, and this is how the caller learns it.
        return acceptor.local_endpoint().port();
    } catch (const std::exception& failure) {
        throw std::runtime_error("cannot bind " + where + ": " + failure.what());
    }
}

// Needs a successful bind() first. The calling thread drives the first loop itself, so only the
// others get a thread, and the first accept and timer are set up before any loop runs.
void HttpServer::run() {
    impl_->accept();
    impl_->trimLater();
    std::vector<std::thread> threads;
    for (size_t i = 1; i < impl_->loops.size(); ++i) {
        threads.emplace_back([loop = impl_->loops[i].get()] {
            // Without the guard, run() would return as soon as a loop had nothing to do, as before
            // its first connection.
            auto guard = asio::make_work_guard(*loop);
            loop->run();
        });
    }
    {
        auto guard = asio::make_work_guard(*impl_->loops[0]);
        impl_->loops[0]->run();
    }
    for (auto& loop : impl_->loops) loop->stop();
    for (auto& thread : threads) thread.join();
    impl_->core.workers.join();
}

void HttpServer::stop() {
    Impl* impl = impl_.get();
    // Posted because the acceptor and timers may only be touched from the first loop's thread.
    // stop() itself returns at once; the end of run() shows that the shutdown is complete.
    asio::post(*impl->loops[0], [impl] {
        impl->core.stopping = true;
        boost::system::error_code ignored;
        impl->acceptor->close(ignored);
        impl->trim->cancel();
        impl->drain(1000);
    });
}

}  // namespace Trelvex::Service
