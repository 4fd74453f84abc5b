#pragma once
// A TLS client for the connection tests that controls its own timing: OpenSSL works on memory
// buffers and the test decides when the bytes go over the socket, so a handshake can be
// trickled and a whole body written before anything is read, as a hostile client would.
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/backend/RawClient.h"

namespace ServiceTest {

// A self-signed certificate for 127.0.0.1 in folder; false when openssl is missing.
inline bool makeCertificate(const std::filesystem::path& folder) {
    std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        (folder / "key.pem").string() + " -out " + (folder / "cert.pem").string() +
        " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

class TlsClient final {
public:
    // resume: a session of an earlier connection to offer; sessionIdsOnly: TLS 1.2 without
    // tickets, so only a cache on the server could resume it.
    explicit TlsClient(int port, SSL_SESSION* resume = nullptr, bool sessionIdsOnly = false)
        : raw_(port) {
        context_ = SSL_CTX_new(TLS_client_method());
        if (sessionIdsOnly) {
            SSL_CTX_set_max_proto_version(context_, TLS1_2_VERSION);
            SSL_CTX_set_options(context_, SSL_OP_NO_TICKET);
        }
        ssl_ = SSL_new(context_);
        if (resume)
            SSL_set_session(ssl_, resume);
        in_ = BIO_new(BIO_s_mem());
        out_ = BIO_new(BIO_s_mem());
        SSL_set_bio(ssl_, in_, out_);
        SSL_set_connect_state(ssl_);
    }
    ~TlsClient() {
        // Marked as shut down, so that OpenSSL keeps the session resumable for a next client.
        SSL_set_shutdown(ssl_, SSL_SENT_SHUTDOWN | SSL_RECEIVED_SHUTDOWN);
        SSL_free(ssl_);
        SSL_CTX_free(context_);
    }
    TlsClient(const TlsClient&) = delete;
    TlsClient& operator=(const TlsClient&) = delete;

    // Completes the handshake within waitMs; the first flight (the ClientHello) goes out in
    // pieces of pieceBytes, pauseMs apart.
    bool handshake(int waitMs, size_t pieceBytes = 0, int pauseMs = 0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        bool first = true;
        while (std::chrono::steady_clock::now() < deadline) {
            int done = SSL_do_handshake(ssl_);
            if (first && pieceBytes > 0) {
                std::string hello = pending();
                for (size_t at = 0; at < hello.size(); at += pieceBytes) {
                    if (!raw_.send(hello.substr(at, pieceBytes)))
                        return false;
                    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
                }
            } else if (!flush()) {
                return false;
            }
            first = false;
            if (done == 1)
                return true;
            if (SSL_get_error(ssl_, done) != SSL_ERROR_WANT_READ || !receive(deadline))
                return false;
        }
        return false;
    }

    // Encrypts and sends everything; false when the server stopped taking it.
    bool write(const std::string& bytes) {
        for (size_t at = 0; at < bytes.size();) {
            size_t piece = std::min<size_t>(16384, bytes.size() - at);
            if (SSL_write(ssl_, bytes.data() + at, static_cast<int>(piece)) <= 0)
                return false;
            at += piece;
            if (!flush())
                return false;
        }
        return true;
    }
    bool writeRaw(const std::string& bytes) { return raw_.send(bytes); }

    // Decrypted bytes until the server closes or waitMs pass.
    std::string readUntilClosed(int waitMs) {
        std::string all;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        char chunk[4096];
        for (;;) {
            int got = SSL_read(ssl_, chunk, sizeof chunk);
            if (got > 0) {
                all.append(chunk, static_cast<size_t>(got));
                continue;
            }
            if (SSL_get_error(ssl_, got) != SSL_ERROR_WANT_READ || !receive(deadline))
                break;
        }
        ERR_clear_error();
        return all;
    }
    bool reset() const { return reset_; }
    bool closed() const { return closed_; }
    bool resumed() const { return SSL_session_reused(ssl_) == 1; }
    // The session to offer next time (the caller frees it with SSL_SESSION_free).
    SSL_SESSION* session() const { return SSL_get1_session(ssl_); }

private:
    std::string pending() {
        std::string bytes;
        char chunk[4096];
        int got;
        while ((got = BIO_read(out_, chunk, sizeof chunk)) > 0)
            bytes.append(chunk, static_cast<size_t>(got));
        return bytes;
    }
    bool flush() {
        std::string bytes = pending();
        return bytes.empty() || raw_.send(bytes);
    }
    bool receive(std::chrono::steady_clock::time_point deadline) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        pollfd p{raw_.fd(), POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
            return false;
        char chunk[16384];
        ssize_t got = ::recv(raw_.fd(), chunk, sizeof chunk, 0);
        if (got <= 0) {
            closed_ = true;
            reset_ = got < 0 && errno == ECONNRESET;
            return false;
        }
        BIO_write(in_, chunk, static_cast<int>(got));
        return true;
    }

    RawClient raw_;
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    BIO* in_ = nullptr;
    BIO* out_ = nullptr;
    bool reset_ = false;
    bool closed_ = false;
};

}  // namespace ServiceTest
