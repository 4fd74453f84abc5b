// Settings come from defaults, then a file, then the environment; mistakes stop the start.
#include <gtest/gtest.h>

#include <fstream>

#include "backend/src/service/Config.h"
#include "backend/src/service/Migrations.h"
#include "backend/src/service/Sql.h"
#include "tests/backend/ServiceFixture.h"

namespace {

using namespace Trelvex::Service;

TEST(Config, FileThenEnvironment) {
    ServiceTest::TempFolder folder;
    auto file = folder.path / "service.json";
    std::ofstream(file) << R"({"port": 9000, "threads": 3, "apiKey": "fromfile000000000001",
        "eventLevelPool": ["Level-1-1", "Level-1-2"], "versions": {"androidVersion": "1.4.9"},
        "maxSpeed": 45.5})";
    std::string key = "TRELVEX_SERVICE_API_KEY=fromenv0000000000001";
    std::string threads = "TRELVEX_SERVICE_THREADS=12";
    std::string other = "HOME=/root";
    char* environment[] = {key.data(), threads.data(), other.data(), nullptr};
    ServiceConfig config = loadConfig(file.string(), environment);
    EXPECT_EQ(config.port, 9000);
    EXPECT_EQ(config.threads, 12);
    EXPECT_EQ(config.apiKey, "fromenv0000000000001");
    EXPECT_EQ(config.eventLevelPool, (std::vector<std::string>{"Level-1-1", "Level-1-2"}));
    EXPECT_EQ(config.versions["androidVersion"], "1.4.9");
    EXPECT_DOUBLE_EQ(config.ride.maxSpeed, 45.5);

    std::string typo = "TRELVEX_SERVICE_THREADZ=2";
    char* typoEnvironment[] = {typo.data(), nullptr};
    EXPECT_THROW(loadConfig("", typoEnvironment), std::runtime_error);
    std::string badNumber = "TRELVEX_SERVICE_PORT=80a";
    char* badEnvironment[] = {badNumber.data(), nullptr};
    EXPECT_THROW(loadConfig("", badEnvironment), std::runtime_error);
    // The connection limits: lists and numbers read, nonsense stops the start.
    std::string proxies = "TRELVEX_SERVICE_TRUSTED_PROXIES=127.0.0.1,10.0.0.2";
    std::string header = "TRELVEX_SERVICE_HEADER_TIMEOUT_MS=2500";
    std::string apiKey = "TRELVEX_SERVICE_API_KEY=k0000000000000000001";
    char* limitEnvironment[] = {proxies.data(), header.data(), apiKey.data(), nullptr};
    ServiceConfig limited = loadConfig("", limitEnvironment);
    EXPECT_EQ(limited.trustedProxies, (std::vector<std::string>{"127.0.0.1", "10.0.0.2"}));
    EXPECT_EQ(limited.headerTimeoutMs, 2500);
    EXPECT_EQ(limited.maxConnectionsPerAddress, 2048);
    for (std::string wrong :
         {"TRELVEX_SERVICE_BODY_TIMEOUT_MS=0", "TRELVEX_SERVICE_MIN_BODY_BYTES_PER_SEC=-1",
          "TRELVEX_SERVICE_MAX_CONNECTIONS_PER_ADDRESS=-5", "TRELVEX_SERVICE_IO_THREADS=65",
          "TRELVEX_SERVICE_MAX_REQUESTS_PER_ADDRESS=-1",
          "TRELVEX_SERVICE_RESERVED_CONNECTIONS_PERCENT=60", "TRELVEX_SERVICE_LINGER_TIME_MS=0",
          "TRELVEX_SERVICE_CROWDED_FIRST_BYTE_MS=0",
          // A page origin is exact: no wildcard, no path, nothing a browser never sends.
          "TRELVEX_SERVICE_CORS_ORIGINS=*", "TRELVEX_SERVICE_CORS_ORIGINS=https://a.example/",
          "TRELVEX_SERVICE_CORS_ORIGINS=https://*.example", "TRELVEX_SERVICE_CORS_ORIGINS=null",
          "TRELVEX_SERVICE_CORS_ORIGINS=https://A.example"}) {
        char* wrongEnvironment[] = {wrong.data(), apiKey.data(), nullptr};
        EXPECT_THROW(loadConfig("", wrongEnvironment), std::runtime_error) << wrong;
    }
    std::string postgres = "TRELVEX_SERVICE_STORAGE=postgres";
    char* noConnection[] = {postgres.data(), nullptr};
    EXPECT_THROW(loadConfig("", noConnection), std::runtime_error);
}

TEST(Migrations, AppliedOnceAndANewerDatabaseIsRefused) {
    ServiceTest::TempFolder folder;
    auto path = (folder.path / "m.sqlite").string();
    auto connection = openSqlite(path, "NORMAL");
    int newest = migrate(*connection, embeddedMigrations());
    EXPECT_GE(newest, 1);
    EXPECT_EQ(migrate(*connection, embeddedMigrations()), newest);
    auto rows = connection->query("SELECT COUNT(*) FROM schema_migrations", {});
    EXPECT_EQ(rows[0].integer(0), static_cast<int64_t>(embeddedMigrations().size()));

    std::vector<Migration> later = embeddedMigrations();
    later.push_back({newest + 1, "later.sql", "CREATE TABLE later_table (id INTEGER)"});
    EXPECT_EQ(migrate(*connection, later), newest + 1);
    EXPECT_THROW(migrate(*connection, embeddedMigrations()), StorageError);
}

}  // namespace
