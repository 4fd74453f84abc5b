/*
 * Gives backend tests a complete service running inside the test process, over SQLite or
 * PostgreSQL as the test parameter says. A test builds it through makeService, which gives it
 * storage apart from other tests, then the storage, then the API on top of it. Requests normally
 * go straight to the API as JSON bodies, with no socket; the HTTP server runs on its own thread
 * only when a test starts it. Ride recordings are generated from a shape, so that time and steps
 * agree unless a test bends them.
 */
#include "tests/backend/ServiceFixture.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "backend/src/service/Sql.h"
#include "engine/platform/Encoding.h"

namespace ServiceTest {

using Trelvex::Service::openPostgres;
using Trelvex::Service::openStorage;
using Trelvex::Service::StorageSettings;

namespace {

// The process id separates test processes running side by side, and the counter separates several
// names taken within one test. Outside a running test the name starts with "x".
std::string uniqueName() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info ? info->name() : "x") + "_" + std::to_string(::getpid()) +
                       "_" + std::to_string(counter++);
    // Parameterised test names contain a slash, as in "Name/sqlite", which would split the folder
    // path and break the unquoted schema name.
    for (char& c : name) {
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

}  // namespace

TempFolder::TempFolder() {
    path = std::filesystem::temp_directory_path() / ("trelvex-service-" + uniqueName());
    // A process id can come round again, so a folder left by an earlier run is emptied first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    // With an error code the removal reports failure without throwing, which would end the process
    // from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string postgresConnection() {
    const char* text = std::getenv("TRELVEX_TEST_PG");
    return text ? text : "";
}

std::string body(const Fields& fields, const std::string& key) {
    nlohmann::ordered_json json;
    json["version"] = "1.*";
    json["key"] = key;
    json["gameVersion"] = "0.1.0";
    // Fields come last, so one named "version" or "key" replaces the default above.
    for (const auto& [name, value] : fields) json[name] = value;
    return json.dump();
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// Steps lie 0.2 s apart, with a closing one at the finish: 1.0 s gives 0.2, 0.4, 0.6, 0.8 and then
// 1.0 plus lastStepOffset.
std::string stepsText(const RideShape& shape) {
    Json steps = Json::array();
    double t = 0.2;
    double x = 0;
    while (t < shape.seconds - 1e-9) {
        steps.push_back({{"t", t}, {"x", x}, {"y", 1.5}, {"r", 10.0}, {"b", 0}});
        // Rounding to milliseconds keeps repeated additions of 0.2 from drifting.
        t = std::round((t + 0.2) * 1000) / 1000;
        x += shape.speed * 0.2;
        // The jump lands on the step nearest teleportAt and carries on into all later ones; a
        // negative value turns it off. The first step, at 0.2, is never checked.
        if (shape.teleportAt >= 0 && std::fabs(t - shape.teleportAt) < 0.1)
            x += 500;
    }
    steps.push_back(
        {{"t", shape.seconds + shape.lastStepOffset}, {"x", x}, {"y", 1.5}, {"r", 12.0}, {"b", 1}});
    return engine::base64Encode(steps.dump());
}

ServiceConfig testConfig(const std::filesystem::path& folder) {
    ServiceConfig config;
    config.bind = "127.0.0.1";
    // Port 0 lets the system pick a free one, which startHttp returns.
    config.port = 0;
    config.threads = 4;
    config.apiKey = kKey;
    config.sqlitePath = (folder / "service.sqlite").string();
    config.accessLog = "";
    config.passwordCost = "min";
    // Rate and burst are high enough that ordinary tests don't meet the limits; a test of the
    // limits sets its own.
    config.perIp = {1000, 100000};
    config.perDriverUpload = {1000, 100000};
    config.supportLookup = {1000, 100000};
    config.driverCreation = {1000, 100000};
    config.eventLevelPool = {"Level-1-4", "Level-2-7", "CrazyLevel-1-3"};
    config.versions["androidVersion"] = "1.5.0";
    return config;
}

Service::Service(const std::string& engineName, const std::filesystem::path& folder,
                 ServiceConfig configIn)
    : config(std::move(configIn)) {
    StorageSettings settings;
    settings.engine = engineName;
    settings.sqlitePath = config.sqlitePath;
    settings.connections = 4;
    if (engineName == "postgres") {
        // A schema of its own per test keeps tests apart without a database per test.
        std::string schema = "t_" + uniqueName();
        {
            auto admin = openPostgres(postgresConnection());
            admin->executeScript("CREATE SCHEMA " + schema);
        }
        // Each connection opened with this string resolves unqualified table names in the new
        // schema, which therefore has to exist first.
        settings.postgres = postgresConnection() + " options='-c search_path=" + schema + "'";
    }
    config.storage = engineName;
    config.postgres = settings.postgres;
    (void)folder;
    storage = openStorage(settings);
    api = std::make_unique<Api>(config, *storage, clock);
    // An error the service reports fails the running test, so a test that provokes errors has to
    // install its own sink.
    api->setErrorSink([](const std::string& text) { ADD_FAILURE() << text; });
}

Service::~Service() {
    stopHttp();
}

Json Service::call(const std::string& path, const Fields& fields, int* status,
                   const std::string& client) {
    ApiReply reply = api->handle(ApiRequest{path, body(fields), client});
    if (status)
        *status = reply.status;
    return Json::parse(reply.body);
}

int Service::startHttp() {
    log_ = std::make_unique<AccessLog>(config.accessLog);
    http_ = std::make_unique<HttpServer>(config, *api, *log_);
    // Binding before the thread starts means the port is known on return. Stop a running server
    // before starting another: assigning over a joinable thread ends the process.
    int port = http_->bind();
    httpThread_ = std::thread([this] { http_->run(); });
    return port;
}

void Service::stopHttp() {
    if (http_) {
        // Stop makes run return, the join waits for that, and only then may the server object go.
        // A second call finds no server and does nothing.
        http_->stop();
        if (httpThread_.joinable())
            httpThread_.join();
        http_.reset();
    }
}

std::string Service::newDriver(const std::string& name, std::string* publicId) {
    Json reply = call("driver/new", {{"drivername", name}, {"force", "false"}});
    // ASSERT cannot be used in a function that returns a value, so after a failure the test goes
    // on with an empty secret.
    EXPECT_FALSE(reply.contains("error")) << reply.dump();
    std::string secret = reply.value("driverUniqueId", "");
    if (publicId) {
        Json found = call("driver/find", {{"drivername", name}});
        *publicId = found.value("driverPublicUniqueId", "");
    }
    return secret;
}

Json Service::upload(const std::string& secret, const std::string& levelId, double seconds,
                     const RideShape& shapeIn) {
    RideShape shape = shapeIn;
    // The claimed time replaces the one in the shape, so 24.5 is sent as "24.500" with steps built
    // for 24.5 s.
    shape.seconds = seconds;
    return call("driver/highscore/new", {{"driverUniqueId", secret},
                                         {"name", "ignored"},
                                         {"levelId", levelId},
                                         {"time", secondsText(seconds)},
                                         {"bike", "3"},
                                         {"steps", stepsText(shape)},
                                         {"type", "time"},
                                         {"stuntScore", "0"},
                                         {"stuntWheelyTime", "0.0"},
                                         {"stuntAirTime", "0.0"},
                                         {"stuntNumFrontFlips", "0"},
                                         {"stuntNumBackFlips", "0"}});
}

void EngineTest::SetUp() {
    if (GetParam() == "postgres" && postgresConnection().empty()) {
        // A skip during set-up also keeps the test body from running.
        GTEST_SKIP() << "PostgreSQL tests skipped: no cluster (TRELVEX_TEST_PG is not set; run "
                        "through scripts/with-postgres.sh)";
    }
}

std::unique_ptr<Service> EngineTest::makeService(ServiceConfig config) {
    return std::make_unique<Service>(GetParam(), folder.path, std::move(config));
}

// Two services made this way in one test share the SQLite file, but on PostgreSQL each gets a
// fresh schema.
std::unique_ptr<Service> EngineTest::makeService() {
    return makeService(testConfig(folder.path));
}

std::string engineName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

}  // namespace ServiceTest
