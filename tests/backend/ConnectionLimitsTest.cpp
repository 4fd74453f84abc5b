// The connection limits on the real server over plain sockets on 127.0.0.1: idle and slow
// clients are cut off by their own time-outs without holding up anyone else, an oversized body
// is refused as soon as its head is read, and one address cannot open more than its share.
#include <chrono>
#include <vector>

#include "tests/backend/RawClient.h"
#include "tests/backend/ServiceFixture.h"

namespace {

using namespace ServiceTest;
using ServiceTest::RawClient;
using Steady = std::chrono::steady_clock;

std::string pingRequest(const std::string& extraHeaders = {}) {
    std::string payload = body({});
    return "POST /api/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           extraHeaders + "Content-Length: " + std::to_string(payload.size()) + "\r\n\r\n" +
           payload;
}

double millisSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

class ConnectionLimits : public ::testing::Test {
protected:
    ServiceConfig limits() {
        ServiceConfig config = testConfig(folder.path);
        config.headerTimeoutMs = 400;
        config.bodyTimeoutMs = 600;
        config.minBodyBytesPerSec = 0;
        config.keepAliveTimeoutSec = 1;
        config.maxConnectionsPerAddress = 0;
        return config;
    }
    int start(ServiceConfig config) {
        service = std::make_unique<Service>("sqlite", folder.path, std::move(config));
        return service->startHttp();
    }
    TempFolder folder;
    std::unique_ptr<Service> service;
};

TEST_F(ConnectionLimits, IdleAndSlowClientsAreCutOffByTheirOwnTimeOut) {
    int port = start(limits());
    struct Case {
        const char* what;
        std::vector<std::string> parts;  // sent one after the other, 150 ms apart
        int cutWithinMs;                 // the time-out that must have closed it, with margin
        const char* status;              // what the client is told, if anything
    } cases[] = {
        {"silent connection (header time-out)", {}, 400 + 1500, ""},
        {"head trickled in (header time-out)",
         {"POST /api/ping HTTP/1.1\r\n", "Host: 127.0.0.1\r\n", "X-A: 1\r\n", "X-B: 2\r\n",
          "X-C: 3\r\n", "X-D: 4\r\n", "X-E: 5\r\n", "X-F: 6\r\n"},
         400 + 1500,
         ""},
        {"body that stops (body time-out)",
         {"POST /api/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{\"ver"},
         600 + 1500,
         "HTTP/1.1 408"},
    };
    for (const auto& c : cases) {
        RawClient client(port);
        ASSERT_TRUE(client.connected());
        auto started = Steady::now();
        for (const auto& part : c.parts) {
            if (!client.send(part))
                break;
            client.readUntilClosed(150);
            if (client.closed())
                break;
        }
        std::string reply = client.readUntilClosed(5000);
        EXPECT_TRUE(client.closed()) << c.what;
        EXPECT_LT(millisSince(started), c.cutWithinMs) << c.what;
        EXPECT_EQ(reply.find("HTTP/1.1 200"), std::string::npos) << c.what;
        if (*c.status)
            EXPECT_EQ(reply.find(c.status), 0u) << c.what << "\n" << reply;
        else
            EXPECT_TRUE(reply.empty()) << c.what << "\n" << reply;
    }

    // Keep-alive: served, then closed after the idle time-out.
    RawClient keptAlive(port);
    ASSERT_TRUE(keptAlive.send(pingRequest()));
    std::string reply = keptAlive.readReply(3000);
    EXPECT_NE(reply.find("\"ping\":true"), std::string::npos) << reply;
    auto served = Steady::now();
    keptAlive.readUntilClosed(5000);
    EXPECT_TRUE(keptAlive.closed());
    EXPECT_GE(millisSince(served), 900);
}

TEST_F(ConnectionLimits, SlowBodyBelowTheMinimumRateIsCutBeforeTheBodyTimeOut) {
    ServiceConfig config = limits();
    config.bodyTimeoutMs = 8000;
    config.minBodyBytesPerSec = 200;
    int port = start(config);
    RawClient slow(port);
    ASSERT_TRUE(
        slow.send("POST /api/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5000\r\n\r\n"));
    auto started = Steady::now();
    for (int i = 0; i < 40 && !slow.closed(); ++i) {
        slow.send("          ");  // 10 bytes every 100 ms: 100 bytes a second
        slow.readUntilClosed(100);
    }
    EXPECT_TRUE(slow.closed());
    EXPECT_LT(millisSince(started), 4000) << "cut by the body time-out, not by the rate";

    // A normal client on the same server meanwhile and afterwards.
    RawClient normal(port);
    ASSERT_TRUE(normal.send(pingRequest()));
    EXPECT_NE(normal.readReply(3000).find("\"ping\":true"), std::string::npos);
}

TEST_F(ConnectionLimits, IdleConnectionsDoNotHoldUpOthers) {
    ServiceConfig config = limits();
    config.headerTimeoutMs = 20000;  // the idle ones stay for the whole test
    config.threads = 2;
    int port = start(config);
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<RawClient>(port));
        ASSERT_TRUE(idle.back()->connected());
    }
    for (int i = 0; i < 20; ++i) {
        RawClient client(port);
        ASSERT_TRUE(client.send(pingRequest()));
        std::string reply = client.readReply(3000);
        ASSERT_NE(reply.find("\"ping\":true"), std::string::npos) << "ping " << i;
    }
    idle.front()->readUntilClosed(10);
    EXPECT_FALSE(idle.front()->closed()) << "the idle connections are still held";
}

TEST_F(ConnectionLimits, AnOversizedOrBrokenHeadIsAnsweredAtOnceAndTheConnectionCloses) {
    int port = start(limits());
    struct Case {
        const char* what;
        std::string head;
        const char* status;
        const char* code;
    } cases[] = {
        {"announced length over maxBodyBytes",
         "POST /api/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 999999999999\r\n\r\n",
         "HTTP/1.1 413", "bodyTooLarge"},
        {"head over maxHeaderBytes",
         "POST /api/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Long: " + std::string(9000, 'a') +
             "\r\n\r\n",
         "HTTP/1.1 431", "malformedRequest"},
        {"not HTTP", "HELLO THERE\r\n\r\n", "HTTP/1.1 400", "malformedRequest"},
    };
    for (const auto& c : cases) {
        RawClient client(port);
        ASSERT_TRUE(client.send(c.head)) << c.what;
        // A time-out would close without a word: a reply means it was answered at once.
        std::string reply = client.readUntilClosed(5000);
        EXPECT_TRUE(client.closed()) << c.what;
        EXPECT_EQ(reply.find(c.status), 0u) << c.what << "\n" << reply;
        EXPECT_NE(reply.find(std::string("\"error\":\"") + c.code + "\""), std::string::npos)
            << c.what << "\n"
            << reply;
    }
}

TEST_F(ConnectionLimits, ConnectionsPerAddressAndInAllAreCapped) {
    struct Case {
        const char* what;
        int perAddress;
        int total;
    } cases[] = {{"per address", 3, 1000}, {"in all", 0, 3}};
    for (const auto& c : cases) {
        ServiceConfig config = limits();
        config.headerTimeoutMs = 20000;
        config.maxConnectionsPerAddress = c.perAddress;
        config.maxConnections = c.total;
        int port = start(config);
        std::vector<std::unique_ptr<RawClient>> held;
        for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<RawClient>(port));
        // One over the address's share is told so; one over the limit in all is closed at once.
        RawClient refused(port);
        refused.send(pingRequest());
        std::string told = refused.readUntilClosed(2000);
        EXPECT_TRUE(refused.closed()) << c.what;
        if (c.perAddress > 0)
            EXPECT_EQ(told.find("HTTP/1.1 429"), 0u) << c.what << "\n" << told;
        else
            EXPECT_TRUE(told.empty()) << c.what << "\n" << told;
        for (auto& client : held) {
            client->readUntilClosed(10);
            EXPECT_FALSE(client->closed()) << c.what;
        }

        held.pop_back();
        std::string reply;
        for (int attempt = 0; attempt < 50 && reply.find("\"ping\":true") == std::string::npos;
             ++attempt) {
            RawClient again(port);  // the server notices the close on its own time
            again.send(pingRequest());
            reply = again.readReply(1000);
        }
        EXPECT_NE(reply.find("\"ping\":true"), std::string::npos)
            << c.what << ": a freed place is given again";
        held.clear();
        service.reset();
    }
}

TEST_F(ConnectionLimits, MetricsNeedTheOperatorKeyAndCountWhatHappened) {
    ServiceConfig config = limits();
    config.operatorKey = "operator-key-0000001";
    int port = start(config);
    {
        RawClient ping(port);
        ping.send(pingRequest());
        ping.readReply(3000);
        RawClient silent(port);
        silent.readUntilClosed(3000);
    }
    auto get = [&](const std::string& headers) {
        RawClient client(port);
        client.send("GET /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n");
        return client.readReply(3000);
    };
    EXPECT_NE(get("").find("HTTP/1.1 401"), std::string::npos);
    EXPECT_NE(get("Authorization: Bearer operator-key-0000002\r\n").find("HTTP/1.1 401"),
              std::string::npos);
    std::string text = get("Authorization: Bearer operator-key-0000001\r\n");
    EXPECT_NE(text.find("HTTP/1.1 200"), std::string::npos) << text;
    for (const char* line :
         {"trelvex_requests_total{status=\"2xx\"} ", "trelvex_open_connections ",
          "trelvex_connections_cut_total{reason=\"slow_header\"} 1",
          "trelvex_request_duration_seconds_bucket{le=\"+Inf\"} ", "trelvex_storage_seconds_total",
          "trelvex_request_errors_total{code=\"invalidApiKey\"} 2"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

// Guessing the operator key or hammering the health check costs what a POST costs.
TEST_F(ConnectionLimits, GetRequestsPayFromTheAddressBucketLikePosts) {
    ServiceConfig config = limits();
    config.perIp = {0.001, 4};
    config.limitSyncMs = 0;
    config.operatorKey = "operator-key-0000001";
    int port = start(config);
    auto get = [&](const std::string& path, const std::string& headers = {}) {
        RawClient client(port);
        client.send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n");
        return client.readReply(3000);
    };
    EXPECT_EQ(get("/health").find("HTTP/1.1 200"), 0u);
    EXPECT_EQ(get("/metrics", "Authorization: Bearer guess0000000000001\r\n").find("HTTP/1.1 401"),
              0u);
    EXPECT_EQ(get("/nothing").find("HTTP/1.1 404"), 0u);
    EXPECT_EQ(get("/metrics", "Authorization: Bearer guess0000000000002\r\n").find("HTTP/1.1 401"),
              0u);
    for (const char* path : {"/health", "/metrics"}) {
        std::string reply = get(path, "Authorization: Bearer operator-key-0000001\r\n");
        EXPECT_EQ(reply.find("HTTP/1.1 429"), 0u) << path << "\n" << reply;
        EXPECT_NE(reply.find("Retry-After: 1"), std::string::npos) << path;
        EXPECT_NE(reply.find("\"error\":\"tooManyRequests\""), std::string::npos) << path;
    }
}

TEST_F(ConnectionLimits, OnlyATrustedBalancerNamesTheClientAddress) {
    ServiceConfig config = limits();
    config.perIp = {0.001, 2};
    config.limitSyncMs = 0;
    for (bool trusted : {false, true}) {
        config.trustedProxies =
            trusted ? std::vector<std::string>{"127.0.0.1"} : std::vector<std::string>{};
        int port = start(config);
        auto status = [&](const std::string& client) {
            RawClient c(port);
            c.send(pingRequest("X-Real-IP: " + client + "\r\n"));
            std::string reply = c.readReply(3000);
            return reply.find("HTTP/1.1 200") == 0   ? 200
                   : reply.find("HTTP/1.1 429") == 0 ? 429
                                                     : 0;
        };
        EXPECT_EQ(status("203.0.113.1"), 200);
        EXPECT_EQ(status("203.0.113.1"), 200);
        EXPECT_EQ(status("203.0.113.1"), 429);
        // Through a trusted balancer another player has a bucket of its own; from anyone
        // else the header is ignored and every request counts against the real peer.
        EXPECT_EQ(status("203.0.113.2"), trusted ? 200 : 429) << "trusted " << trusted;
        service.reset();
    }
}

}  // namespace
