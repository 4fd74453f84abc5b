#pragma once
// A bare TCP client for the connection tests: it sends exactly the bytes a test gives it, when
// the test says so, and tells when the server closed the connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace ServiceTest {

class RawClient final {
public:
    // from: the loopback address to connect from (any of 127.0.0.0/8 stands for another client)
    explicit RawClient(int port, const char* from = nullptr) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval limit{5, 0};  // a send the server never reads fails instead of hanging
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        if (from) {
            sockaddr_in source{};
            source.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &source.sin_addr);
            ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    int fd() const { return fd_; }
    bool send(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // Reads until the peer closes or waitMs pass; returns what arrived.
    std::string readUntilClosed(int waitMs) {
        return readWhile(waitMs, [](const std::string&) { return true; });
    }
    // One reply of a keep-alive exchange (head and a Content-Length body).
    std::string readReply(int waitMs) {
        return readWhile(waitMs, [](const std::string& all) {
            size_t head = all.find("\r\n\r\n");
            if (head == std::string::npos)
                return true;
            size_t at = all.find("Content-Length: ");
            size_t length = at == std::string::npos ? 0 : std::stoul(all.substr(at + 16));
            return all.size() < head + 4 + length;
        });
    }
    bool closed() const { return closed_; }
    // The server reset the connection instead of closing it (unread data was thrown away).
    bool reset() const { return reset_; }

private:
    template <typename More>
    std::string readWhile(int waitMs, More more) {
        std::string all;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (more(all)) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
            pollfd p{fd_, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
                break;
            char chunk[4096];
            ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got <= 0) {
                closed_ = true;
                reset_ = reset_ || (got < 0 && errno == ECONNRESET);
                break;
            }
            all.append(chunk, static_cast<size_t>(got));
        }
        return all;
    }

    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
    bool reset_ = false;
};

}  // namespace ServiceTest
