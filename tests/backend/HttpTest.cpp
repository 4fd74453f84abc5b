// The service over real sockets on 127.0.0.1: TLS, limits the HTTP layer enforces, the health
// check, and an access log that never holds a private driver id.
#include <httplib.h>

#include <fstream>
#include <sstream>

#include "tests/backend/RawClient.h"
#include "tests/backend/ServiceFixture.h"

namespace {

using namespace ServiceTest;

// Gives an empty string when the file cannot be opened, so a missing log fails the searches for
// expected entries.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sends good and bad requests over one client and then checks what the access log kept of them.
// The log checks depend on the requests made earlier in the test.
TEST(Http, EndpointsLimitsAndHealthOverPlainLoopback) {
    TempFolder folder;
    ServiceConfig config = testConfig(folder.path);
    config.accessLog = (folder.path / "access.log").string();
    Service s("sqlite", folder.path, config);
    int port = s.startHttp();
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);

    auto ping = client.Post("/api/ping", body({}), "application/json");
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->status, 200);
    EXPECT_EQ(Json::parse(ping->body)["ping"], true);
    auto rooted = client.Post("/ping", body({}), "application/json");  // base URL without /api/
    ASSERT_TRUE(rooted);
    EXPECT_EQ(rooted->status, 200);

    auto created = client.Post("/api/driver/new", body({{"drivername", "Kai"}, {"force", "true"}}),
                               "application/json");
    ASSERT_TRUE(created);
    std::string secret = Json::parse(created->body)["driverUniqueId"];
    // Puts the private id into a request body, so that the log has something it could leak.
    auto upload =
        client.Post("/api/driver/change/name",
                    body({{"driverUniqueId", secret}, {"drivername", "Kai2"}}), "application/json");
    ASSERT_TRUE(upload);

    // Failures found by the HTTP layer have their own status: 300 * 1024 = 307,200 bytes is too
    // large, and an unknown path is not found. Errors from the API itself, such as a wrong key,
    // cut-off JSON or an extra field, arrive with status 200 and differ only in their code.
    struct Case {
        std::string path;
        std::string body;
        int status;
        const char* code;
    } cases[] = {
        {"/api/ping", std::string(300 * 1024, ' '), 413, "bodyTooLarge"},
        {"/api/nothing/here", body({}), 404, "notFound"},
        {"/api/ping", body({}, "wrongkey000000000001"), 200, "invalidApiKey"},
        {"/api/ping", "{\"version\":", 200, "malformedRequest"},
        {"/api/driver/find", body({{"drivername", "x"}, {"extra", "y"}}), 200, "unknownField"},
    };
    for (const auto& c : cases) {
        auto reply = client.Post(c.path, c.body, "application/json");
        ASSERT_TRUE(reply) << c.path;
        EXPECT_EQ(reply->status, c.status) << c.path;
        // Even the 413 and 404 replies must carry the JSON envelope, so a client can read every
        // refusal in the same way.
        Json envelope = Json::parse(reply->body);
        EXPECT_EQ(envelope["error"], c.code) << c.path;
        EXPECT_TRUE(envelope.contains("errorMessage"));
    }

    auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(Json::parse(health->body)["status"], "ok");
    auto get = client.Get("/api/ping");  // the game always posts
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 404);

    // The server is stopped before the log is read, so no request is still adding lines.
    s.stopHttp();
    std::string log = readFile(config.accessLog);
    EXPECT_NE(log.find("\"path\":\"/api/driver/change/name\""), std::string::npos) << log;
    // A request refused for its size never reaches an endpoint but must still leave a log line.
    EXPECT_NE(log.find("\"error\":\"bodyTooLarge\""), std::string::npos) << log;
    EXPECT_EQ(log.find(secret), std::string::npos);
    std::istringstream lines(log);
    // Each line has to be a complete JSON value by itself; an empty or half-written line would
    // make the parser throw.
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NO_THROW(Json::parse(line)) << line;
    }
}

// A browser reads a reply only when the service names the page's origin; the preflight before
// every JSON POST must say yes to the listed page and no to any other.
TEST(Http, PagesOfTheListedOriginsOnlyMayCallTheService) {
    TempFolder folder;
    ServiceConfig config = testConfig(folder.path);
    const std::string page = "http://127.0.0.1:8080";
    // An origin consists of scheme, host and port, so the port is part of the listed value.
    config.corsOrigins = {page, "https://play.example.com"};
    Service s("sqlite", folder.path, config);
    int port = s.startHttp();
    httplib::Client client("127.0.0.1", port);

    // The refused origins are close to the listed one on purpose: one differs only in the port,
    // and one begins with the whole listed text, which a comparison of prefixes would let through.
    struct Case {
        std::string method;
        std::string origin;
        int status;
        bool allowed;
    } cases[] = {
        {"OPTIONS", page, 204, true},
        {"OPTIONS", "https://play.example.com", 204, true},
        {"OPTIONS", "http://127.0.0.1:8081", 403, false},
        {"OPTIONS", "http://127.0.0.1:8080.evil.example", 403, false},
        {"POST", page, 200, true},
        {"POST", "https://evil.example", 200, false},  // the browser keeps the reply from it
        {"POST", "", 200, false},                      // the game itself sends no origin
    };
    for (const auto& c : cases) {
        httplib::Headers headers;
        // An empty origin stands for a request without the header, which is not the same as
        // sending an empty one.
        if (!c.origin.empty())
            headers.emplace("Origin", c.origin);
        // These two headers are what a browser sends ahead of a JSON POST to ask whether it may
        // send it.
        if (c.method == "OPTIONS") {
            headers.emplace("Access-Control-Request-Method", "POST");
            headers.emplace("Access-Control-Request-Headers", "content-type");
        }
        httplib::Result reply =
            c.method == "OPTIONS" ? client.Options("/api/ping", headers)
                                  : client.Post("/api/ping", headers, body({}), "application/json");
        ASSERT_TRUE(reply) << c.method << " " << c.origin;
        EXPECT_EQ(reply->status, c.status) << c.method << " " << c.origin;
        // A POST from an unlisted page is still answered with 200; only the missing header makes
        // the browser withhold the reply. get_header_value gives an empty string for an absent
        // header, so "" here means that none was sent.
        EXPECT_EQ(reply->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "")
            << c.method << " " << c.origin;
        // Required on refused replies as well, because a cache that ignored the origin could hand
        // one page the reply meant for another.
        EXPECT_EQ(reply->get_header_value("Vary"), "Origin");
        EXPECT_FALSE(reply->has_header("Access-Control-Allow-Credentials"));
        if (c.method == "OPTIONS" && c.allowed) {
            EXPECT_NE(reply->get_header_value("Access-Control-Allow-Methods").find("POST"),
                      std::string::npos);
            EXPECT_EQ(reply->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
        }
    }
}

// Covers a verified connection, a client that cannot verify the certificate, one that never
// speaks, and two configurations that the server must refuse at construction.
TEST(Http, TlsWithTheConfiguredCertificateAndNoPlainHttpOffLoopback) {
    TempFolder folder;
    auto cert = folder.path / "cert.pem";
    auto key = folder.path / "key.pem";
    std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        key.string() + " -out " + cert.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "openssl is needed for this test";

    ServiceConfig config = testConfig(folder.path);
    config.certFile = cert.string();
    config.keyFile = key.string();
    // Short, so that the silent client below is cut off quickly.
    config.headerTimeoutMs = 300;
    Service s("sqlite", folder.path, config);
    int port = s.startHttp();
    httplib::SSLClient client("127.0.0.1", port);
    // The certificate is self-signed and so acts as its own CA.
    client.set_ca_cert_path(cert.string().c_str());
    client.enable_server_certificate_verification(true);
    auto ping = client.Post("/api/ping", body({}), "application/json");
    ASSERT_TRUE(ping) << httplib::to_string(ping.error());
    EXPECT_EQ(Json::parse(ping->body)["ping"], true);

    httplib::SSLClient stranger("127.0.0.1", port);  // without our CA: refused
    stranger.enable_server_certificate_verification(true);
    // The CA file does not exist, so the client has nothing to verify the certificate against and
    // must give up before the request is sent.
    stranger.set_ca_cert_path((folder.path / "missing.pem").string().c_str());
    EXPECT_FALSE(stranger.Post("/api/ping", body({}), "application/json"));
    RawClient silent(port);  // never starts the handshake: the header time-out covers it
    // Waits up to 3000 ms, ten times the configured time-out, so a slow machine does not fail the
    // test.
    silent.readUntilClosed(3000);
    EXPECT_TRUE(silent.closed());
    s.stopHttp();

    ServiceConfig open = testConfig(folder.path);
    // Listening on all interfaces without a certificate would send driver ids in plain text, so
    // the constructor has to throw.
    open.bind = "0.0.0.0";
    Trelvex::Service::AccessLog log("");
    EXPECT_THROW(Trelvex::Service::HttpServer(open, *s.api, log), std::runtime_error);
    // The key file is still valid and only the certificate is missing. The server must fail at
    // once and not fall back to plain HTTP.
    ServiceConfig broken = config;
    broken.certFile = (folder.path / "missing.pem").string();
    EXPECT_THROW(Trelvex::Service::HttpServer(broken, *s.api, log), std::runtime_error);
}

}  // namespace
