#pragma once
// Shared pieces of the service tests: a temporary database on either engine, the API with an
// injected clock, rides to upload, and a real HTTP server on 127.0.0.1 when a test needs one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "backend/src/service/AccessLog.h"
#include "backend/src/service/Api.h"
#include "backend/src/service/Config.h"
#include "backend/src/service/HttpServer.h"
#include "backend/src/service/Storage.h"
#include "engine/platform/Clock.h"

namespace ServiceTest {

using Trelvex::Service::AccessLog;
using Trelvex::Service::Api;
using Trelvex::Service::ApiReply;
using Trelvex::Service::ApiRequest;
using Trelvex::Service::HttpServer;
using Trelvex::Service::Json;
using Trelvex::Service::ServiceConfig;
using Trelvex::Service::Storage;

using Fields = std::map<std::string, std::string>;

inline constexpr const char* kKey = "testkey0000000000001";
// Wed 2026-12-23 10:00:00 UTC
inline constexpr int64_t kNow = 1798020000000;

struct TempFolder {
    std::filesystem::path path;
    TempFolder();
    ~TempFolder();
};

// A connection string for PostgreSQL tests, or empty when none was provided.
std::string postgresConnection();

// The body the game would send: the three common members, then the endpoint's.
std::string body(const Fields& fields, const std::string& key = kKey);

// A ride that any bike could ride: a step every 0.2 s, 15 units/s, the last one at seconds.
struct RideShape {
    double seconds = 20.0;
    double speed = 15.0;
    double teleportAt = -1;  // seconds; a jump of 500 units there
    double lastStepOffset = 0;
};
std::string stepsText(const RideShape& shape);
std::string secondsText(double seconds);

ServiceConfig testConfig(const std::filesystem::path& folder);

// One service: storage of the chosen engine in a fresh database, an Api on a fixed clock.
class Service {
public:
    Service(const std::string& engineName, const std::filesystem::path& folder,
            ServiceConfig config);
    ~Service();

    // Calls an endpoint without HTTP; returns the reply JSON (and the status through status).
    Json call(const std::string& path, const Fields& fields, int* status = nullptr,
              const std::string& client = "10.0.0.1");

    // Starts HTTP on 127.0.0.1 (any free port); returns the port.
    int startHttp();
    void stopHttp();

    std::string newDriver(const std::string& name, std::string* publicId = nullptr);
    Json upload(const std::string& secret, const std::string& levelId, double seconds,
                const RideShape& shape = {});

    engine::FixedClock clock{kNow};
    ServiceConfig config;
    std::unique_ptr<Storage> storage;
    std::unique_ptr<Api> api;

private:
    std::unique_ptr<AccessLog> log_;
    std::unique_ptr<HttpServer> http_;
    std::thread httpThread_;
};

// Runs a test body once per available engine ("sqlite", and "postgres" when a cluster is there).
class EngineTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    std::unique_ptr<Service> makeService(ServiceConfig config);
    std::unique_ptr<Service> makeService();
    TempFolder folder;
};

std::string engineName(const ::testing::TestParamInfo<std::string>& info);

}  // namespace ServiceTest
