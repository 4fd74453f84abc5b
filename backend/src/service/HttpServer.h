#pragma once
#include <memory>
#include <string>

#include "backend/src/service/AccessLog.h"
#include "backend/src/service/Api.h"
#include "backend/src/service/Config.h"
#include "backend/src/service/Metrics.h"

namespace Trelvex::Service {

// The HTTP(S) front of the service. Endpoints answer POST at "/<path>" and "/api/<path>", the
// health check GET at "/health", the operator's counters GET at "/metrics". TLS with the
// configured certificate and key; plain HTTP is allowed only on a loopback address, for
// development, tests and a balancer on the same machine.
//
// Connections are held by ioThreads event loops, so an idle or slow client costs a socket and
// a timer, never a thread; the limits of the configuration cut such clients off.
class HttpServer final {
public:
    // Throws std::runtime_error for a configuration it must not run with.
    HttpServer(const ServiceConfig& config, Api& api, AccessLog& log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the configured address and port (0 = any free port); returns the port.
    int bind();
    // Serves until stop(); requests in progress are finished first.
    void run();
    // Safe to call from any thread.
    void stop();
    bool tls() const;
    int eventLoops() const;
    const Metrics& metrics() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Trelvex::Service
