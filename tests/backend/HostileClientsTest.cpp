// Clients that do what the game never does, on the real server on 127.0.0.1: bodies written
// whole before the reply is read, pipelined requests past the keep-alive count, chunk lines
// that never end, many players behind one address, trickled TLS handshakes and floods of
// silent connections. Every client here is bounded in count and time.
#include <chrono>
#include <memory>
#include <vector>

#include "tests/backend/RawClient.h"
#include "tests/backend/ServiceFixture.h"
#include "tests/backend/TlsClient.h"

namespace {

using namespace ServiceTest;
using Steady = std::chrono::steady_clock;

std::string pingRequest(const std::string& extraHeaders = {}) {
    std::string payload = body({});
    return "POST /api/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           extraHeaders + "Content-Length: " + std::to_string(payload.size()) + "\r\n\r\n" +
           payload;
}

std::string postOf(size_t bytes) {
    return "POST /api/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
           std::to_string(bytes) + "\r\n\r\n" + std::string(bytes, ' ');
}

size_t count(const std::string& text, const std::string& what) {
    size_t found = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++found;
    return found;
}

double millisSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

class HostileClients : public ::testing::Test {
protected:
    ServiceConfig limits() {
        ServiceConfig config = testConfig(folder.path);
        config.headerTimeoutMs = 2000;
        config.bodyTimeoutMs = 2000;
        config.lingerTimeoutMs = 1000;
        return config;
    }
    int start(ServiceConfig config) {
        service.reset();
        service = std::make_unique<Service>("sqlite", folder.path, std::move(config));
        return service->startHttp();
    }
    ServiceConfig withTls(ServiceConfig config) {
        if (!makeCertificate(folder.path))
            ADD_FAILURE() << "openssl is needed for this test";
        config.certFile = (folder.path / "cert.pem").string();
        config.keyFile = (folder.path / "key.pem").string();
        return config;
    }
    TempFolder folder;
    std::unique_ptr<Service> service;
};

// A client that writes its whole body before it reads must still find the 413 (not a reset),
// over plain HTTP and TLS; so must one whose chunked body runs over the limit.
TEST_F(HostileClients, ARefusedBodyWrittenWholeStillGetsIts413) {
    struct Case {
        const char* what;
        std::string request;
    } cases[] = {
        {"300 KB", postOf(300 * 1024)},
        {"2 MB", postOf(2 * 1024 * 1024)},
        {"chunked, 1 MB in 64 KB chunks",
         [] {
             std::string text =
                 "POST /api/ping HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                 "Transfer-Encoding: chunked\r\n\r\n";
             for (int i = 0; i < 16; ++i) text += "10000\r\n" + std::string(65536, 'a') + "\r\n";
             return text + "0\r\n\r\n";
         }()},
    };
    for (bool tls : {false, true}) {
        int port = start(tls ? withTls(limits()) : limits());
        for (const auto& c : cases) {
            std::string reply;
            bool reset = false;
            if (tls) {
                TlsClient client(port);
                ASSERT_TRUE(client.handshake(3000));
                EXPECT_TRUE(client.write(c.request)) << c.what << ": the body was taken";
                reply = client.readUntilClosed(5000);
                reset = client.reset();
            } else {
                RawClient client(port);
                EXPECT_TRUE(client.send(c.request)) << c.what << ": the body was taken";
                reply = client.readUntilClosed(5000);
                reset = client.reset();
            }
            std::string what = std::string(tls ? "TLS, " : "plain, ") + c.what;
            EXPECT_EQ(reply.find("HTTP/1.1 413"), 0u) << what << "\n" << reply.substr(0, 200);
            EXPECT_NE(reply.find("\"error\":\"bodyTooLarge\""), std::string::npos) << what;
            EXPECT_FALSE(reset) << what;
        }
    }
}

// Requests pipelined past the keep-alive count, written in one go before reading (about
// 20 MB): those within the count are answered, and the connection ends with a close after the
// client's last byte, not a reset that fails the client's write and loses the replies.
TEST_F(HostileClients, PipelinedRequestsPastTheKeepAliveCountEndWithACloseNotAReset) {
    std::string many;
    for (int i = 0; i < 80000; ++i) many += pingRequest();
    for (bool tls : {false, true}) {
        ServiceConfig config = limits();
        config.keepAliveMaxCount = 3;
        int port = start(tls ? withTls(config) : config);
        std::string replies;
        bool written = false;
        bool reset = false;
        if (tls) {
            TlsClient client(port);
            ASSERT_TRUE(client.handshake(3000));
            written = client.write(many);
            replies = client.readUntilClosed(5000);
            reset = client.reset();
        } else {
            RawClient client(port);
            written = client.send(many);
            replies = client.readUntilClosed(5000);
            reset = client.reset();
        }
        const char* what = tls ? "TLS" : "plain";
        EXPECT_TRUE(written) << what << ": every byte was taken";
        EXPECT_FALSE(reset) << what;
        EXPECT_EQ(count(replies, "HTTP/1.1 200"), 3u) << what << "\n" << replies.substr(0, 400);
        EXPECT_EQ(count(replies, "\"ping\":true"), 3u) << what;
        EXPECT_NE(replies.find("Connection: close"), std::string::npos) << what;
    }
}

// A chunk extension or a trailer without a line end is refused once it passes the head limit,
// instead of being buffered until a time-out.
TEST_F(HostileClients, EndlessChunkExtensionsAndTrailersAreRefused) {
    int port = start(limits());
    const std::string head =
        "POST /api/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    struct Case {
        const char* what;
        std::string start;
        char filler;
    } cases[] = {
        {"chunk extension", head + "1;", 'a'},
        {"trailer without a line end", head + "1\r\n{\r\n0\r\nX-T: ", 'b'},
        {"endless trailer lines", head + "1\r\n{\r\n0\r\n", '\n'},
    };
    for (const auto& c : cases) {
        RawClient client(port);
        auto started = Steady::now();
        bool sending = client.send(c.start);
        std::string piece = c.filler == '\n' ? std::string() : std::string(4096, c.filler);
        if (c.filler == '\n') {
            for (int i = 0; i < 100; ++i) piece += "X-T" + std::to_string(i) + ": " + "v\r\n";
        }
        // Up to 1 MB, stopping as soon as the server answers.
        for (int i = 0; i < 256 && sending && millisSince(started) < 1500; ++i) {
            sending = client.send(piece);
            pollfd p{client.fd(), POLLIN, 0};
            if (::poll(&p, 1, 0) > 0)
                break;
        }
        std::string reply = client.readUntilClosed(1000);
        EXPECT_EQ(reply.find("HTTP/1.1 4"), 0u) << c.what << "\n" << reply.substr(0, 200);
        EXPECT_NE(reply.find("\"error\":"), std::string::npos) << c.what;
        EXPECT_LT(millisSince(started), 1800) << c.what << ": refused before the body time-out";
    }
}

// Hundreds of players behind one carrier address are all served with the default limits;
// over the per-address limits a client gets a 429 with Retry-After, never a reset, and only
// requests in progress count, not idle keep-alive connections.
TEST_F(HostileClients, ManyPlayersBehindOneAddressAreServedAndOnlyBusyOnesAreTold) {
    ServiceConfig defaults = testConfig(folder.path);
    defaults.perIp = ServiceConfig{}.perIp;
    defaults.maxConnectionsPerAddress = ServiceConfig{}.maxConnectionsPerAddress;
    defaults.maxRequestsPerAddress = ServiceConfig{}.maxRequestsPerAddress;
    int port = start(defaults);
    std::vector<std::unique_ptr<RawClient>> players;
    for (int i = 0; i < 300; ++i) players.push_back(std::make_unique<RawClient>(port));
    for (auto& player : players) ASSERT_TRUE(player->send(pingRequest()));
    int served = 0;
    for (auto& player : players) {
        if (player->readReply(5000).find("\"ping\":true") != std::string::npos)
            ++served;
    }
    EXPECT_EQ(served, 300) << "every player behind the one address";
    players.clear();

    ServiceConfig tight = limits();
    tight.maxRequestsPerAddress = 2;
    tight.maxConnectionsPerAddress = 6;
    port = start(tight);
    auto isBusy = [](const std::string& reply) {
        return reply.find("HTTP/1.1 429") == 0 &&
               reply.find("Retry-After: 1") != std::string::npos &&
               reply.find("\"error\":\"tooManyRequests\"") != std::string::npos;
    };
    // Two idle keep-alive connections, served once, do not count.
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 2; ++i) {
        idle.push_back(std::make_unique<RawClient>(port));
        idle.back()->send(pingRequest());
        EXPECT_NE(idle.back()->readReply(3000).find("\"ping\":true"), std::string::npos);
    }
    // Two uploads in progress (head sent, body not yet) do.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 2; ++i) {
        slow.push_back(std::make_unique<RawClient>(port));
        slow.back()->send(
            "POST /api/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 60\r\n\r\n{");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    RawClient third(port);
    third.send(pingRequest());
    std::string reply = third.readReply(3000);
    EXPECT_TRUE(isBusy(reply)) << reply;
    third.send(pingRequest());  // the connection still carries requests
    EXPECT_TRUE(isBusy(third.readReply(3000)));
    slow.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    third.send(pingRequest());
    EXPECT_NE(third.readReply(3000).find("\"ping\":true"), std::string::npos)
        << "served once the others are done";

    // Connections over the per-address limit (2 idle + third + 3 more = 6, then one over).
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<RawClient>(port));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RawClient over(port);
    over.send(pingRequest());
    std::string overReply = over.readUntilClosed(3000);
    EXPECT_TRUE(isBusy(overReply)) << overReply;
    EXPECT_FALSE(over.reset());
}

// The TLS handshake and the first head share one header time-out from the connection's start.
TEST_F(HostileClients, ATrickledHandshakeGetsNoMoreThanTheHeaderTimeOut) {
    ServiceConfig config = withTls(limits());
    config.headerTimeoutMs = 1200;
    int port = start(config);
    TlsClient client(port);
    auto started = Steady::now();
    ASSERT_TRUE(client.handshake(3000, 40, 80));  // a ClientHello of ~300 bytes: ~0.6 s
    double handshakeMs = millisSince(started);
    EXPECT_GT(handshakeMs, 400);
    ASSERT_TRUE(client.write("POST /api/ping HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    for (int i = 0; i < 30 && millisSince(started) < 3000; ++i) {
        if (!client.write("X-" + std::to_string(i) + ": 1\r\n"))
            break;
        if (!client.readUntilClosed(100).empty() || client.closed())
            break;
    }
    client.readUntilClosed(3000);
    EXPECT_TRUE(client.closed());
    EXPECT_LT(millisSince(started), 1200 + 500) << "handshake took " << handshakeMs << " ms";
}

// The service keeps no server-side TLS session cache (memory that outlives the connections);
// resumption still works through tickets, which the client keeps, and only through them.
TEST_F(HostileClients, TlsSessionsAreResumedByTicketNotKeptOnTheServer) {
    int port = start(withTls(limits()));
    for (bool idsOnly : {true, false}) {
        SSL_SESSION* session = nullptr;
        {
            // The server ends this one cleanly: a session a server cache would keep.
            TlsClient first(port, nullptr, idsOnly);
            ASSERT_TRUE(first.handshake(3000));
            first.write(pingRequest("Connection: close\r\n"));
            EXPECT_NE(first.readUntilClosed(3000).find("\"ping\":true"), std::string::npos);
            session = first.session();
        }
        ASSERT_NE(session, nullptr);
        TlsClient second(port, session, idsOnly);
        ASSERT_TRUE(second.handshake(3000));
        EXPECT_EQ(second.resumed(), !idsOnly) << (idsOnly ? "session id" : "ticket");
        SSL_SESSION_free(session);
    }
}

// A flood of silent connections from many addresses: the players already served keep a share
// of the connection limit, and once the service is crowded the silent ones are cut soon, so
// a new player gets in again within a second.
TEST_F(HostileClients, SilentFloodsLeaveRoomForPlayers) {
    ServiceConfig config = limits();
    config.headerTimeoutMs = 20000;
    config.keepAliveTimeoutSec = 30;
    config.maxConnections = 40;
    config.reservedConnectionsPercent = 25;
    config.crowdedFirstByteMs = 500;
    int port = start(config);
    RawClient player(port, "127.0.0.9");
    ASSERT_TRUE(player.send(pingRequest()));
    ASSERT_NE(player.readReply(3000).find("\"ping\":true"), std::string::npos);

    std::vector<std::unique_ptr<RawClient>> flood;
    const char* sources[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
    // Some while there is room, then the crowd: the first ones are still silent when their
    // first 500 ms end among the crowd.
    for (int i = 0; i < 60; ++i) {
        if (i == 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        flood.push_back(std::make_unique<RawClient>(port, sources[i % 4]));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    RawClient again(port, "127.0.0.9");  // the served player's second connection
    again.send(pingRequest());
    EXPECT_NE(again.readReply(3000).find("\"ping\":true"), std::string::npos)
        << "a served address uses the reserved share";

    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    flood.front()->readUntilClosed(10);
    EXPECT_TRUE(flood.front()->closed())
        << "a silent connection let in before the crowd is cut once the service is crowded";
    RawClient newcomer(port, "127.0.0.7");
    newcomer.send(pingRequest());
    EXPECT_NE(newcomer.readReply(3000).find("\"ping\":true"), std::string::npos)
        << "the silent connections that crowded the service were cut";
}

}  // namespace
