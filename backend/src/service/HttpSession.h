#pragma once
// One client connection, from the TLS handshake to the last reply. It lives on one event loop
// and holds no thread while it waits: the loop reads heads and bodies as they come, one timer
// watches each phase, and only a complete request that needs the storage goes to a worker.
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "backend/src/service/Errors.h"
#include "backend/src/service/HttpCore.h"

namespace Trelvex::Service {

inline std::string_view asView(boost::beast::string_view text) {
    return {text.data(), text.size()};
}

// The reply of one request: status, body and how the access log and the metrics see it.
struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";  // none when empty
    std::vector<std::pair<std::string, std::string>> headers;
    std::string errorCode;
    bool close = false;  // the connection cannot carry another request (body not read)
};

// Everything a session decides without knowing its stream type.
class HttpRouting final {
public:
    // Answers what the connection's own thread can answer; otherwise fills pending and returns
    // nothing, and the caller runs runPending on a worker.
    static std::optional<HttpAnswer> route(
        HttpCore& core, const boost::beast::http::request<boost::beast::http::string_body>& req,
        const std::string& client, std::optional<PendingRequest>& pending, bool& health);
    static HttpAnswer runPending(HttpCore& core, const std::optional<PendingRequest>& pending,
                                 bool health);
    static HttpAnswer refusal(int status, const char* code, const std::string& message, bool close);
};

template <class Stream>
class HttpSession final : public std::enable_shared_from_this<HttpSession<Stream>> {
public:
    using Clock = std::chrono::steady_clock;

    HttpSession(HttpCore& core, Stream stream, std::string peer, HttpCore::Admitted admitted)
        : core_(core),
          stream_(std::move(stream)),
          timer_(stream_.get_executor()),
          peer_(std::move(peer)),
          admitted_(admitted),
          // The head, and a chunk line or the trailer, must fit in this: without a cap a chunk
          // extension or a trailer that never ends would grow the buffer without bound.
          buffer_(core.config.maxHeaderBytes + kReadAhead) {}

    ~HttpSession() {
        if (inRequest_)
            core_.endRequest(requestClient_);
        core_.release(peer_, admitted_.kind, established_);
    }

    void start() {
        opened_ = Clock::now();
        headDeadline_ = opened_ + std::chrono::milliseconds(core_.config.headerTimeoutMs);
        firstByteBy_ = std::min(
            headDeadline_, opened_ + std::chrono::milliseconds(core_.config.crowdedFirstByteMs));
        if (!admitted_.hurried)
            return begin();
        armAt(firstByteBy_, Metrics::Cut::SlowHeader);
        socket().async_wait(boost::asio::socket_base::wait_read,
                            [self = this->shared_from_this()](boost::system::error_code ec) {
                                if (ec || self->closed_)
                                    return;
                                self->heardFrom_ = true;
                                self->begin();
                            });
    }

private:
    static constexpr bool kTls =
        std::is_same_v<Stream, boost::asio::ssl::stream<boost::asio::ip::tcp::socket>>;
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    // Room for the next read beside a head of the largest size.
    static constexpr size_t kReadAhead = 16 * 1024;
    static constexpr size_t kDropBytes = 16 * 1024;

    auto& socket() { return boost::beast::get_lowest_layer(stream_); }

    // Until the client has said something, the timer wakes at firstByteBy_ too: a connection
    // still silent then is cut if the service has become crowded meanwhile.
    Clock::time_point firstDeadline() const { return heardFrom_ ? headDeadline_ : firstByteBy_; }

    // The TLS handshake and the first head share one header time-out from the connection's
    // start, so a trickled handshake cannot double it.
    void begin() {
        armAt(firstDeadline(), Metrics::Cut::SlowHeader);
        if constexpr (kTls) {
            stream_.async_handshake(
                boost::asio::ssl::stream_base::server,
                [self = this->shared_from_this()](boost::system::error_code ec) {
                    if (ec)
                        return;
                    self->heardFrom_ = true;
                    self->awaitRequest(true);
                });
        } else {
            awaitRequest(true);
        }
    }

    // One timer per connection and one wait on it at a time. A phase only moves the deadline;
    // the wait, when it wakes early, sleeps again until the current deadline. Re-arming the
    // timer itself for every phase of every request would cost a cancelled wait and a
    // reprogrammed system timer each time.
    void arm(int millis, std::optional<Metrics::Cut> reason) {
        armAt(Clock::now() + std::chrono::milliseconds(millis), reason);
    }
    void armAt(Clock::time_point deadline, std::optional<Metrics::Cut> reason) {
        deadline_ = deadline;
        reason_ = reason;
        if (!waiting_ || deadline_ < timer_.expiry())
            wait();
    }
    void disarm() { deadline_ = Clock::time_point::max(); }
    void wait() {
        waiting_ = true;
        timer_.expires_at(deadline_);
        timer_.async_wait(
            [self = this->shared_from_this()](boost::system::error_code ec) { self->onTimer(ec); });
    }
    void onTimer(boost::system::error_code ec) {
        if (ec == boost::asio::error::operation_aborted && !closed_) {
            return;  // moved to an earlier deadline: the new wait is already there
        }
        waiting_ = false;
        if (closed_)
            return;
        if (Clock::now() < deadline_) {
            if (deadline_ != Clock::time_point::max())
                wait();  // nothing to watch otherwise; the next arm() waits again
            return;
        }
        if (!heardFrom_ && deadline_ == firstByteBy_ && firstByteBy_ < headDeadline_ &&
            !core_.crowded()) {
            deadline_ = headDeadline_;  // silent, but there is room: the header time-out holds
            return wait();
        }
        if (reason_)
            core_.metrics.cut(*reason_);
        boost::system::error_code ignored;
        if (reason_ == Metrics::Cut::SlowBody) {
            // The head was read: the client is told why (408) instead of being cut off.
            timedOut_ = true;
            socket().cancel(ignored);
            return;
        }
        socket().close(ignored);
    }
    // The end: the timer's wait must not keep the session (and its place) alive.
    void close() {
        closed_ = true;
        timer_.cancel();
        boost::system::error_code ignored;
        socket().close(ignored);
    }

    // Between requests the connection is idle (keep-alive time-out) until its first byte,
    // then the head must be complete within the header time-out.
    void awaitRequest(bool first) {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(core_.config.maxHeaderBytes));
        parser_->body_limit(core_.config.maxBodyBytes);
        parser_->eager(true);  // head and body of one packet in one read
        headStarted_ = first || buffer_.size() > 0;
        if (buffer_.size() == 0)
            buffer_.shrink_to_fit();  // an idle keep-alive connection keeps no read buffer
        if (first) {
            armAt(firstDeadline(), Metrics::Cut::SlowHeader);
        } else if (headStarted_) {
            arm(core_.config.headerTimeoutMs, Metrics::Cut::SlowHeader);
        } else {
            arm(core_.config.keepAliveTimeoutSec * 1000, Metrics::Cut::Idle);
        }
        readSome();
    }

    void readSome() {
        boost::beast::http::async_read_some(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](boost::system::error_code ec, size_t bytes) {
                self->onRead(ec, bytes);
            });
    }

    void onRead(boost::system::error_code ec, size_t bytes) {
        namespace http = boost::beast::http;
        if (timedOut_) {
            return answer(HttpRouting::refusal(408, ErrorCode::MalformedRequest,
                                               "the body did not arrive in time", true));
        }
        if (ec == http::error::body_limit) {
            return answer(HttpRouting::refusal(
                413, "bodyTooLarge",
                "bodies are limited to " + std::to_string(core_.config.maxBodyBytes) + " bytes",
                true));
        }
        if (ec == http::error::header_limit) {
            return answer(
                HttpRouting::refusal(431, "malformedRequest", "the head is too large", true));
        }
        if (ec == http::error::buffer_overflow) {
            return answer(HttpRouting::refusal(400, "malformedRequest",
                                               "a chunk line or the trailer is too long", true));
        }
        if (ec && ec.category() == http::make_error_code(http::error::end_of_stream).category() &&
            ec != http::error::end_of_stream && ec != http::error::partial_message) {
            return answer(HttpRouting::refusal(400, "malformedRequest", "bad request", true));
        }
        if (ec)
            return close();  // closed by the peer, or cut off by the timer
        if (!heardFrom_ && bytes > 0) {
            heardFrom_ = true;
            armAt(headDeadline_, Metrics::Cut::SlowHeader);
        }
        if (!headStarted_ && bytes > 0) {
            headStarted_ = true;
            arm(core_.config.headerTimeoutMs, Metrics::Cut::SlowHeader);
        }
        if (!parser_->is_header_done())
            return readSome();
        if (!bodyStarted_) {
            bodyStarted_ = true;
            bodyStart_ = Clock::now();
            countRequest();
            if (!parser_->is_done()) {
                arm(core_.config.bodyTimeoutMs, Metrics::Cut::SlowBody);
                auto expect = parser_->get()[boost::beast::http::field::expect];
                if (boost::beast::iequals(expect, "100-continue"))
                    return sendContinue();
            }
        }
        if (!parser_->is_done()) {
            if (tooSlow()) {
                core_.metrics.cut(Metrics::Cut::SlowBody);
                return answer(HttpRouting::refusal(408, ErrorCode::MalformedRequest,
                                                   "the body came too slowly", true));
            }
            return readSome();
        }
        dispatch();
    }

    // Below the minimum rate once the first second of the body has passed.
    bool tooSlow() const {
        int minimum = core_.config.minBodyBytesPerSec;
        if (minimum <= 0)
            return false;
        double seconds = std::chrono::duration<double>(Clock::now() - bodyStart_).count();
        if (seconds < 1.0)
            return false;
        return static_cast<double>(parser_->get().body().size()) < minimum * seconds;
    }

    void sendContinue() {
        static const std::string text = "HTTP/1.1 100 Continue\r\n\r\n";
        boost::asio::async_write(
            stream_, boost::asio::buffer(text),
            [self = this->shared_from_this()](boost::system::error_code ec, size_t) {
                if (!ec)
                    self->readSome();
            });
    }

    std::string clientAddress(const Request& req) const {
        if (core_.isTrusted(peer_)) {
            std::string_view forwarded = asView(req["X-Real-IP"]);
            if (!forwarded.empty() && forwarded.size() <= 64)
                return std::string(forwarded);
        }
        return peer_;
    }

    // A request is in progress from its head to its reply; an address over its share is
    // answered 429 once the body is in (so the connection can carry the next request).
    void countRequest() {
        if (admitted_.kind != HttpCore::Admission::Open) {
            busy_ = true;
            return;
        }
        requestClient_ = clientAddress(parser_->get());
        inRequest_ = core_.beginRequest(requestClient_);
        busy_ = !inRequest_;
    }

    static HttpAnswer tooBusy(bool close) {
        HttpAnswer answer = HttpRouting::refusal(
            429, ErrorCode::TooManyRequests, "too many requests from this address at once", close);
        answer.headers.emplace_back("Retry-After", "1");
        return answer;
    }

    void dispatch() {
        disarm();
        requestStart_ = Clock::now();
        const Request& req = parser_->get();
        std::string client = clientAddress(req);
        client_ = client;
        if (busy_)
            return answer(tooBusy(admitted_.kind != HttpCore::Admission::Open));
        std::optional<PendingRequest> pending;
        bool health = false;
        if (auto quick = HttpRouting::route(core_, req, client, pending, health))
            return answer(std::move(*quick));
        core_.inFlight.fetch_add(1);
        boost::asio::post(core_.workers, [self = this->shared_from_this(),
                                          pending = std::move(pending), health]() mutable {
            HttpAnswer reply = HttpRouting::runPending(self->core_, pending, health);
            boost::asio::post(self->stream_.get_executor(),
                              [self, reply = std::move(reply)]() mutable {
                                  self->core_.inFlight.fetch_sub(1);
                                  self->answer(std::move(reply));
                              });
        });
    }

    void logRequest(const Request& req, const HttpAnswer& reply, double seconds) {
        AccessEntry entry;
        entry.unixMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
        entry.client = client_.empty() ? peer_ : client_;
        entry.method = std::string(req.method_string());
        std::string_view target = asView(req.target());
        entry.path = std::string(target.substr(0, target.find('?')));
        entry.status = reply.status;
        entry.requestBytes = req.body().size();
        entry.replyBytes = reply.body.size();
        entry.millis = seconds * 1000.0;
        entry.error = reply.errorCode;
        core_.log.write(entry);
    }

    void answer(HttpAnswer reply) {
        namespace http = boost::beast::http;
        disarm();
        const Request& req = parser_->get();
        bool keepAlive = !reply.close && req.keep_alive() &&
                         ++served_ < core_.config.keepAliveMaxCount && !core_.stopping.load();
        if (requestStart_ == Clock::time_point{})
            requestStart_ = Clock::now();
        double seconds = std::chrono::duration<double>(Clock::now() - requestStart_).count();
        core_.metrics.request(reply.status, seconds, reply.errorCode);

        if (core_.log.enabled())
            logRequest(req, reply, seconds);

        response_.emplace(static_cast<http::status>(reply.status), req.version() == 10 ? 10 : 11);
        if (!reply.contentType.empty())
            response_->set(http::field::content_type, reply.contentType);
        for (const auto& [name, value] : reply.headers) response_->set(name, value);
        if (!core_.origins.empty()) {
            // Caches in between must not hand one page's allowed reply to another.
            response_->set(http::field::vary, "Origin");
            boost::beast::string_view origin = req[http::field::origin];
            if (core_.allowsOrigin(asView(origin)))
                response_->set(http::field::access_control_allow_origin, origin);
        }
        response_->keep_alive(keepAlive);
        response_->body() = std::move(reply.body);
        response_->prepare_payload();
        arm(core_.config.writeTimeoutMs, Metrics::Cut::Write);
        bool served = reply.status < 400;
        http::async_write(stream_, *response_,
                          [self = this->shared_from_this(), keepAlive, served](
                              boost::system::error_code ec, size_t) {
                              self->endRequest();
                              if (ec)
                                  return self->close();
                              self->response_.reset();
                              if (served && !self->established_ &&
                                  self->admitted_.kind == HttpCore::Admission::Open) {
                                  self->established_ = true;
                                  self->core_.establish(self->peer_);
                              }
                              if (keepAlive) {
                                  self->bodyStarted_ = false;
                                  self->busy_ = false;
                                  self->requestStart_ = {};
                                  self->client_.clear();
                                  self->awaitRequest(false);
                              } else {
                                  self->finish();
                              }
                          });
    }

    void endRequest() {
        if (inRequest_) {
            inRequest_ = false;
            core_.endRequest(requestClient_);
        }
    }

    // The client may still be sending: the rest of a refused body, or requests pipelined
    // beyond the last one answered. Closing with unread bytes would reset the connection and
    // lose the reply on its way, so the write side is closed first (the client sees the end
    // after the reply) and what still comes is read and dropped until the client closes, as
    // nginx's lingering close does. Over TLS the close_notify goes first, without waiting for
    // the client's (a client still sending would never send it), and the records that follow
    // are dropped undecrypted.
    void finish() {
        arm(core_.config.writeTimeoutMs, Metrics::Cut::Write);
        if constexpr (kTls) {
            SSL_set_shutdown(stream_.native_handle(), SSL_RECEIVED_SHUTDOWN);
            stream_.async_shutdown(
                [self = this->shared_from_this()](boost::system::error_code) { self->linger(); });
        } else {
            linger();
        }
    }

    void linger() {
        boost::system::error_code ignored;
        socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
        lingerEnd_ = Clock::now() + std::chrono::milliseconds(core_.config.lingerTimeMs);
        drop_ = std::make_unique<char[]>(kDropBytes);
        lingerOn();
        drain();
    }

    void lingerOn() {  // the reply is out: not a cut
        armAt(std::min(lingerEnd_,
                       Clock::now() + std::chrono::milliseconds(core_.config.lingerTimeoutMs)),
              std::nullopt);
    }

    void drain() {
        auto next = [self = this->shared_from_this()](boost::system::error_code ec, size_t) {
            if (ec || Clock::now() >= self->lingerEnd_)
                return self->close();
            self->lingerOn();
            self->drain();
        };
        socket().async_read_some(boost::asio::buffer(drop_.get(), kDropBytes), std::move(next));
    }

    HttpCore& core_;
    Stream stream_;
    boost::asio::steady_timer timer_;
    std::string peer_;
    HttpCore::Admitted admitted_;
    std::string client_;
    std::string requestClient_;  // counted in the core while inRequest_
    boost::beast::flat_buffer buffer_;
    std::unique_ptr<char[]> drop_;  // only while lingering: idle connections carry no buffer
    std::optional<Parser> parser_;
    std::optional<boost::beast::http::response<boost::beast::http::string_body>> response_;
    Clock::time_point deadline_ = Clock::time_point::max();
    std::optional<Metrics::Cut> reason_;
    bool waiting_ = false;
    bool closed_ = false;
    int served_ = 0;
    bool headStarted_ = false;
    bool bodyStarted_ = false;
    bool inRequest_ = false;
    bool busy_ = false;
    bool timedOut_ = false;
    bool established_ = false;
    Clock::time_point opened_{};
    Clock::time_point headDeadline_{};
    Clock::time_point firstByteBy_{};
    bool heardFrom_ = false;
    Clock::time_point lingerEnd_{};
    Clock::time_point bodyStart_{};
    Clock::time_point requestStart_{};
};

}  // namespace Trelvex::Service
