// What the operator relies on: a backup that brings every ride back after the database is
// gone, a health check that tells a dead database from a live one, and rate limits that hold
// across several processes over the same database.
#include <httplib.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "backend/src/service/Sql.h"
#include "tests/backend/ServiceFixture.h"

namespace {

using namespace ServiceTest;
using Trelvex::Service::openPostgres;
using Trelvex::Service::openStorage;
using Trelvex::Service::StorageSettings;

// A PostgreSQL database of its own (dumps and restores work on whole databases), or a SQLite
// file, with the settings the service binary needs to reach it.
class Database final {
public:
    Database(const std::string& engine, const std::filesystem::path& folder) {
        settings.engine = engine;
        settings.sqlitePath = (folder / "ops.sqlite").string();
        if (engine == "postgres") {
            name_ = "ops_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++);
            openPostgres(postgresConnection())->executeScript("CREATE DATABASE " + name_);
            settings.postgres = postgresConnection() + " dbname=" + name_;
        }
    }
    ~Database() {
        if (!name_.empty()) {
            try {
                openPostgres(postgresConnection())
                    ->executeScript("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
            } catch (...) {
            }
        }
    }
    // Runs the service binary with these settings (killed after limitSec); returns its exit
    // status.
    int runService(const std::string& arguments, int limitSec = 60) const {
        std::string command =
            "TRELVEX_SERVICE_API_KEY=" + std::string(kKey) +
            " TRELVEX_SERVICE_STORAGE=" + settings.engine + " TRELVEX_SERVICE_SQLITE_PATH='" +
            settings.sqlitePath + "'" + " TRELVEX_SERVICE_POSTGRES='" + settings.postgres +
            "' timeout -s KILL " + std::to_string(limitSec) + " " + TRELVEX_BINARY_DIR +
            "/backend/src/trelvex-service " + arguments + " >/dev/null";
        return std::system(command.c_str());
    }
    std::string admin() const { return settings.postgres; }

    StorageSettings settings;

private:
    static inline int counter_ = 0;
    std::string name_;
};

class Operations : public EngineTest {
protected:
    std::unique_ptr<Api> apiOn(Storage& storage, ServiceConfig config) {
        config.storage = GetParam();
        auto api = std::make_unique<Api>(config, storage, clock);
        api->setErrorSink([](const std::string& text) { ADD_FAILURE() << text; });
        return api;
    }
    Json call(Api& api, const std::string& path, const Fields& fields,
              const std::string& client = "10.0.0.1") {
        return Json::parse(api.handle(ApiRequest{path, body(fields), client}).body);
    }
    engine::FixedClock clock{kNow};
};

TEST_P(Operations, BackupRestoresEveryRideAfterTheDatabaseIsGone) {
    Database database(GetParam(), folder.path);
    ServiceConfig config = testConfig(folder.path);
    config.limitSyncMs = 0;
    std::vector<std::string> names = {"Kai", "Mira", "Olek"};
    {
        auto storage = openStorage(database.settings);
        auto api = apiOn(*storage, config);
        for (size_t i = 0; i < names.size(); ++i) {
            Json driver = call(*api, "driver/new", {{"drivername", names[i]}, {"force", "false"}});
            Json upload = call(*api, "driver/highscore/new",
                               {{"driverUniqueId", driver["driverUniqueId"]},
                                {"name", "x"},
                                {"levelId", "Level-1-4"},
                                {"time", secondsText(31.0 + static_cast<double>(i))},
                                {"bike", "2"},
                                {"steps", stepsText({.seconds = 31.0 + static_cast<double>(i)})},
                                {"type", "time"},
                                {"stuntScore", "0"},
                                {"stuntWheelyTime", "0.0"},
                                {"stuntAirTime", "0.0"},
                                {"stuntNumFrontFlips", "0"},
                                {"stuntNumBackFlips", "0"}});
            ASSERT_FALSE(upload.contains("error")) << upload.dump();
        }
    }
    std::string backup = (folder.path / "backup.bin").string();
    ASSERT_EQ(database.runService("backup " + backup), 0);

    // Destroy: the file is deleted, or every table dropped.
    if (GetParam() == "sqlite") {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(database.settings.sqlitePath + suffix);
    } else {
        openPostgres(database.settings.postgres)
            ->executeScript("DROP SCHEMA public CASCADE; CREATE SCHEMA public");
    }
    EXPECT_NE(database.runService("restore " + (folder.path / "missing.bin").string()), 0);
    ASSERT_EQ(database.runService("restore " + backup), 0);

    auto storage = openStorage(database.settings);
    auto api = apiOn(*storage, config);
    Json top =
        call(*api, "global/highscores",
             {{"levelId", "Level-1-4"}, {"limit", "10"}, {"withSteps", "true"}, {"type", "time"}});
    ASSERT_EQ(top["highscores"].size(), names.size()) << top.dump();
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(top["highscores"][i]["drivername"], names[i]);
        EXPECT_EQ(top["highscores"][i]["steps"],
                  stepsText({.seconds = 31.0 + static_cast<double>(i)}));
    }
    // A restored database takes new rides as before.
    Json again = call(*api, "driver/new", {{"drivername", "Kai"}, {"force", "false"}});
    EXPECT_EQ(again["error"], "drivernameAlreadyTaken");
}

TEST_P(Operations, RateLimitsHoldAcrossProcessesOverOneDatabase) {
    Database database(GetParam(), folder.path);
    auto storage = openStorage(database.settings);
    ServiceConfig config = testConfig(folder.path);
    config.perIp = {0.001, 10};  // ten requests, then practically nothing
    config.limitSyncMs = 0;      // settled by hand below, as the timer would
    auto first = apiOn(*storage, config);
    auto second = apiOn(*storage, config);
    auto allowed = [&](Api& api, int count) {
        int ok = 0;
        for (int i = 0; i < count; ++i) {
            if (!call(api, "ping", {}, "198.51.100.7").contains("error"))
                ++ok;
        }
        return ok;
    };
    EXPECT_EQ(allowed(*first, 7), 7);
    first->settleLimits();
    EXPECT_EQ(allowed(*second, 2), 2);
    second->settleLimits();
    // 9 of 10 are gone between them: the second process knows it now.
    EXPECT_EQ(allowed(*second, 5), 1);
    second->settleLimits();
    // The first one learns at its next settling; until then it spends what it last knew,
    // which bounds the excess by one burst per process and period.
    EXPECT_EQ(allowed(*first, 5), 3);
    first->settleLimits();
    EXPECT_EQ(allowed(*first, 5), 0);
    EXPECT_EQ(allowed(*second, 5), 0);
    // Another address is untouched.
    EXPECT_FALSE(call(*second, "ping", {}, "198.51.100.8").contains("error"));

    // The shared arithmetic: refill by elapsed time, capped at the burst, never backwards.
    using Trelvex::Service::BucketSpend;
    auto level = [&](int64_t spent, int64_t atMs) {
        return storage->settleBuckets("test", 1000, 10000, {BucketSpend{"k", spent}}, atMs)[0];
    };
    EXPECT_EQ(level(10000, kNow), 0);
    EXPECT_EQ(level(0, kNow + 3000), 3000);
    EXPECT_EQ(level(1000, kNow + 3000), 2000);
    EXPECT_EQ(level(0, kNow + 1000), 2000) << "an earlier clock adds nothing";
    EXPECT_EQ(level(0, kNow + 600000), 10000);
}

// PostgreSQL only: a SQLite file cannot go away under an open connection.
TEST(OperationsOnPostgres, HealthTellsStorageDownFromUp) {
    if (postgresConnection().empty())
        GTEST_SKIP() << "no PostgreSQL cluster (run through scripts/with-postgres.sh)";
    TempFolder folder;
    Database database("postgres", folder.path);
    auto storage = openStorage(database.settings);
    ServiceConfig config = testConfig(folder.path);
    config.storage = "postgres";
    config.limitSyncMs = 0;
    engine::FixedClock clock{kNow};
    auto api = std::make_unique<Api>(config, *storage, clock);
    api->setErrorSink([](const std::string&) {});
    auto health = [&](int* status) {
        ApiReply reply = api->health();
        *status = reply.status;
        return Json::parse(reply.body);
    };
    int status = 0;
    EXPECT_EQ(health(&status)["status"], "ok");
    EXPECT_EQ(status, 200);

    std::string name = database.settings.postgres.substr(database.settings.postgres.rfind('=') + 1);
    auto admin = openPostgres(postgresConnection());
    admin->executeScript("ALTER DATABASE " + name + " ALLOW_CONNECTIONS false");
    admin->executeScript(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + name + "'");
    for (int i = 0; i < 2; ++i) {  // the pooled connection notices, then no new one opens
        Json down = health(&status);
        EXPECT_EQ(down["status"], "storage down");
        EXPECT_EQ(down["storage"], "postgres");
        EXPECT_EQ(status, 503);
    }
    admin->executeScript("ALTER DATABASE " + name + " ALLOW_CONNECTIONS true");
    EXPECT_EQ(health(&status)["status"], "ok");
    EXPECT_EQ(status, 200);
}

// A backup of a live SQLite database while uploads keep coming: it ends (the copy is one
// snapshot, not steps that restart at every write), holds what was there when it began, and
// clears what a killed earlier run left behind.
TEST(OperationsOnSqlite, BackupFinishesWhileUploadsGoOn) {
    TempFolder folder;
    Database database("sqlite", folder.path);
    ServiceConfig config = testConfig(folder.path);
    config.limitSyncMs = 0;
    config.sqlitePath = database.settings.sqlitePath;
    Service s("sqlite", folder.path, config);
    std::vector<std::string> drivers;
    for (int i = 0; i < 50; ++i) {
        drivers.push_back(s.newDriver("Rider" + std::to_string(i)));
        ASSERT_FALSE(s.upload(drivers.back(), "Level-1-4", 30.0).contains("error"));
    }
    // 40 MB of support requests: a copy takes many steps of pages.
    Trelvex::Service::openSqlite(config.sqlitePath, "NORMAL")
        ->executeScript(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
            "INSERT INTO support_requests (request_hash, email, details, device, save_game, "
            "game_version, os_version, created_ms) SELECT 'filler' || i, 'a@b.example', '', '', "
            "hex(randomblob(5000)), '', '', 0 FROM n");
    std::string backup = (folder.path / "live.bin").string();
    for (const char* leftover : {".partial", ".partial-journal"})
        std::ofstream(backup + leftover) << "left by a killed run";

    std::atomic<bool> done{false};
    std::atomic<int> written{0};
    std::vector<std::thread> writers;
    for (size_t w = 0; w < 3; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; !done && i < 20000; ++i) {
                const std::string& secret =
                    drivers[(static_cast<size_t>(i) * 3 + w) % drivers.size()];
                if (!s.upload(secret, "Level-2-7", 20.0 - i * 0.0001).contains("error"))
                    ++written;
            }
        });
    }
    auto started = std::chrono::steady_clock::now();
    int writtenBefore = 0;
    while (written < 20 && std::chrono::steady_clock::now() - started < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    writtenBefore = written;
    int status = database.runService("backup " + backup, 8);
    int writtenDuring = written - writtenBefore;
    done = true;
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(status, 0) << "the backup did not finish within 8 s while uploads went on";
    EXPECT_GT(writtenDuring, 0) << "uploads went on during the backup";
    EXPECT_FALSE(std::filesystem::exists(backup + ".partial"));
    EXPECT_FALSE(std::filesystem::exists(backup + ".partial-journal"));
    auto copy = Trelvex::Service::openSqlite(backup, "NORMAL");
    auto rows = copy->query("SELECT COUNT(*) FROM rides WHERE level_id = 'Level-1-4'", {});
    EXPECT_EQ(rows[0].integer(0), 50);
}

// A disk that fills up under a running service (here: a file-size limit of one byte on this
// process, which SQLite meets exactly as a full disk): the health check says the storage
// cannot write, every upload is refused with 503, and the log holds one line when it starts
// failing and one when it works again, not one per request.
TEST(OperationsOnSqlite, AFullDiskIsReportedByHealthAndLoggedOncePerChange) {
    TempFolder folder;
    ServiceConfig config = testConfig(folder.path);
    config.limitSyncMs = 0;
    Service s("sqlite", folder.path, config);
    std::mutex linesMutex;
    std::vector<std::string> lines;
    s.api->setErrorSink([&](const std::string& text) {
        std::lock_guard lock(linesMutex);
        lines.push_back(text);
    });
    std::string secret = s.newDriver("Filler");
    int port = s.startHttp();
    httplib::Client client("127.0.0.1", port);
    auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);

    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    full.rlim_cur = 1;
    ::setrlimit(RLIMIT_FSIZE, &full);
    int refused = 0;
    for (int i = 0; i < 40; ++i) {
        Json reply = s.upload(secret, "Level-1-4", 30.0 - i * 0.1);
        if (reply.value("error", "") == "serviceUnavailable")
            ++refused;
    }
    auto sick = client.Get("/health");
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(refused, 40);
    ASSERT_TRUE(sick);
    EXPECT_EQ(sick->status, 503);
    EXPECT_NE(Json::parse(sick->body)["status"], "ok") << sick->body;
    EXPECT_FALSE(s.upload(secret, "Level-1-4", 20.0).contains("error"));
    std::lock_guard lock(linesMutex);
    ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? "" : lines.front());
    EXPECT_NE(lines[0].find("storage failing"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("after 41 failures"), std::string::npos) << lines[1];
}

INSTANTIATE_TEST_SUITE_P(Storage, Operations, ::testing::Values("sqlite", "postgres"), engineName);

}  // namespace
