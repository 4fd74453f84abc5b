#pragma once
#include <memory>
#include <string>

#include "backend/src/service/AccessLog.h"
#include "backend/src/service/Api.h"
#include "backend/src/service/Config.h"

namespace httplib {
class Server;
}

namespace Trelvex::Service {

// The HTTP(S) front of the service. Endpoints answer POST at "/<path>" and "/api/<path>", the
// health check GET at "/health". TLS with the configured certificate and key; plain HTTP is
// allowed only on a loopback address, for development and tests.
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
    bool tls() const { return tls_; }

private:
    const ServiceConfig& config_;
    Api& api_;
    AccessLog& log_;
    bool tls_ = false;
    std::unique_ptr<httplib::Server> server_;
};

}  // namespace Trelvex::Service
