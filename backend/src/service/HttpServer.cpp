#include "backend/src/service/HttpServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

#include "backend/src/service/Errors.h"

namespace Trelvex::Service {
namespace {

using Steady = std::chrono::steady_clock;

// The worker thread that serves a request also logs it, so per-request notes live here.
thread_local Steady::time_point requestStart{};
thread_local std::string requestError;

const char* kJson = "application/json";

int64_t unixMillisNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

HttpServer::HttpServer(const ServiceConfig& config, Api& api, AccessLog& log)
    : config_(config), api_(api), log_(log) {
    bool haveCert = !config.certFile.empty() || !config.keyFile.empty();
    if (haveCert) {
        auto server =
            std::make_unique<httplib::SSLServer>(config.certFile.c_str(), config.keyFile.c_str());
        if (!server->is_valid()) {
            throw std::runtime_error("cannot load the TLS certificate " + config.certFile +
                                     " and key " + config.keyFile);
        }
        server_ = std::move(server);
        tls_ = true;
    } else if (isLoopback(config.bind)) {
        server_ = std::make_unique<httplib::Server>();
    } else {
        throw std::runtime_error("refusing plain HTTP on " + config.bind +
                                 ": set certFile and keyFile, or bind to 127.0.0.1");
    }

    httplib::Server& s = *server_;
    // Replies are small; without this they wait for the peer's delayed ACK.
    s.set_tcp_nodelay(true);
    size_t threads = static_cast<size_t>(config.threads);
    s.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    s.set_keep_alive_max_count(static_cast<size_t>(config.keepAliveMaxCount));
    s.set_keep_alive_timeout(config.keepAliveTimeoutSec);
    s.set_read_timeout(10);
    s.set_write_timeout(10);
    s.set_payload_max_length(config.maxBodyBytes);

    s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = Steady::now();
        requestError.clear();
        return httplib::Server::HandlerResponse::Unhandled;
    });

    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        ApiReply reply = api_.handle(ApiRequest{req.matches[1].str(), req.body, req.remote_addr});
        res.status = reply.status;
        requestError = reply.errorCode;
        res.set_content(reply.body, kJson);
    };
    s.Post(R"(/(?:api/)?([a-z/]+))", serve);

    auto health = [this](const httplib::Request&, httplib::Response& res) {
        ApiReply reply = api_.health();
        res.status = reply.status;
        res.set_content(reply.body, kJson);
    };
    s.Get("/health", health);
    s.Get("/api/health", health);

    // Replies the library makes itself (413, 404, 400) get the error envelope too.
    s.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            const char* code = ErrorCode::MalformedRequest;
            std::string message = "bad request";
            if (res.status == 413) {
                code = ErrorCode::BodyTooLarge;
                message = "the body is too large";
            } else if (res.status == 404 || res.status == 405) {
                code = ErrorCode::NotFound;
                message = "no such endpoint";
            } else if (res.status >= 500) {
                code = ErrorCode::InternalError;
                message = "internal error";
            }
            requestError = code;
            res.set_content(Api::errorBody(code, message), kJson);
            return httplib::Server::HandlerResponse::Handled;
        }));
    s.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            res.status = 500;
            requestError = ErrorCode::InternalError;
            res.set_content(Api::errorBody(ErrorCode::InternalError, "internal error"), kJson);
        });

    s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        AccessEntry entry;
        entry.unixMs = unixMillisNow();
        entry.client = req.remote_addr;
        entry.method = req.method;
        entry.path = req.path;
        entry.status = res.status;
        entry.requestBytes = req.body.size();
        entry.replyBytes = res.body.size();
        if (requestStart != Steady::time_point{}) {
            entry.millis =
                std::chrono::duration<double, std::milli>(Steady::now() - requestStart).count();
        }
        entry.error = requestError;
        requestStart = {};
        requestError.clear();
        log_.write(entry);
    });
}

HttpServer::~HttpServer() = default;

int HttpServer::bind() {
    if (config_.port == 0) {
        int port = server_->bind_to_any_port(config_.bind);
        if (port <= 0)
            throw std::runtime_error("cannot bind " + config_.bind);
        return port;
    }
    if (!server_->bind_to_port(config_.bind, config_.port)) {
        throw std::runtime_error("cannot bind " + config_.bind + ":" +
                                 std::to_string(config_.port));
    }
    return config_.port;
}

void HttpServer::run() {
    server_->listen_after_bind();
}

void HttpServer::stop() {
    server_->stop();
}

}  // namespace Trelvex::Service
