// kill -9 in the middle of uploads, then a restart: every upload that was answered with
// success is in the database.
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "tests/backend/ServiceFixture.h"

extern char** environ;

namespace {

using namespace ServiceTest;

// Runs the service binary as a child process, because SIGKILL sent to a service inside the test
// process would end the test as well. A constructed object has a known port, and its destructor
// kills the child, so a failed assertion does not leave it running.
class ServiceProcess final {
public:
    // Returns once the child has reported its port, and throws when it cannot be started or
    // reports none in time. The entries of extra are NAME=value strings added to the child's
    // environment.
    ServiceProcess(const std::filesystem::path& folder, const std::string& database,
                   const std::vector<std::string>& extra = {}) {
        std::string binary = std::string(TRELVEX_BINARY_DIR) + "/backend/src/trelvex-service";
        // This list is the child's whole environment; nothing is inherited from the test process.
        // Port 0 leaves the choice of a free port to the system, which is why the port has to be
        // read back from the child's output below.
        std::vector<std::string> variables = {
            "TRELVEX_SERVICE_PORT=0",
            "TRELVEX_SERVICE_THREADS=8",
            std::string("TRELVEX_SERVICE_API_KEY=") + kKey,
            "TRELVEX_SERVICE_SQLITE_PATH=" + database,
            "TRELVEX_SERVICE_ACCESS_LOG=",
            "TRELVEX_SERVICE_PER_IP_PER_SECOND=0",
            "TRELVEX_SERVICE_PER_DRIVER_UPLOAD_PER_SECOND=0",
        };
        variables.insert(variables.end(), extra.begin(), extra.end());
        std::vector<char*> environment;
        // The pointers refer to the text inside the strings of variables, so that vector must be
        // complete before this loop and stay alive until the spawn. The closing nullptr marks the
        // end of the list.
        for (auto& v : variables) environment.push_back(v.data());
        environment.push_back(nullptr);
        // Each start gets its own file, such as service-0.err and then service-1.err after a
        // restart in the same folder, so a port line from an earlier run cannot be taken for the
        // new one.
        errors_ = folder / ("service-" + std::to_string(counter_++) + ".err");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::string program = binary;
        char* argv[] = {program.data(), nullptr};
        // posix_spawn returns its error number instead of setting errno, hence the check of rc.
        int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv, environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            throw std::runtime_error("cannot start " + binary);
        const std::string marker = "listening on http://127.0.0.1:";
        // Rereads the whole file up to 500 times with 10 ms between tries, about five seconds. If
        // the marker is there but no digits follow yet, atoi gives 0 and the loop goes on.
        for (int i = 0; i < 500 && port_ == 0; ++i) {
            std::ifstream in(errors_);
            std::stringstream text;
            text << in.rdbuf();
            std::string all = text.str();
            if (size_t at = all.find(marker); at != std::string::npos) {
                port_ = std::atoi(all.c_str() + at + marker.size());
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        if (port_ == 0)
            throw std::runtime_error("the service did not start");
    }
    ~ServiceProcess() { stop(SIGKILL); }
    int port() const { return port_; }
    // Sends the signal, waits for the child to end and returns the raw wait status, to be read
    // with WIFSIGNALED, WIFEXITED and WEXITSTATUS. The wait has no time limit. Setting pid_ to -1
    // makes a later call, such as the destructor's, return -1 without signalling a process id that
    // may since belong to another process.
    int stop(int signal) {
        if (pid_ <= 0)
            return -1;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    static inline int counter_ = 0;
    pid_t pid_ = -1;
    int port_ = 0;
    std::filesystem::path errors_;
};

TEST(Durability, EveryAcknowledgedUploadSurvivesKillNine) {
    TempFolder folder;
    std::string database = (folder.path / "durable.sqlite").string();
    auto service = std::make_unique<ServiceProcess>(folder.path, database);

    constexpr int kWriters = 6;
    // Entry i is the private id of "Writer" + i. It is filled before the threads start and only
    // read afterwards, so it needs no lock.
    std::vector<std::string> secrets;
    {
        httplib::Client client("127.0.0.1", service->port());
        for (int i = 0; i < kWriters; ++i) {
            auto reply = client.Post(
                "/api/driver/new",
                body({{"drivername", "Writer" + std::to_string(i)}, {"force", "false"}}),
                "application/json");
            ASSERT_TRUE(reply);
            secrets.push_back(Json::parse(reply->body)["driverUniqueId"]);
        }
    }

    std::mutex mutex;
    // Guarded by mutex while the writers run, and read without it once they are joined.
    std::vector<std::pair<int, std::string>> acknowledged;  // writer, level
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        // w is captured by value because the loop changes it; the rest is captured by reference,
        // so service must not be replaced before the threads are joined.
        writers.emplace_back([&, w] {
            httplib::Client client("127.0.0.1", service->port());
            client.set_keep_alive(true);
            std::string steps = stepsText({.seconds = 30.0});
            // Each writer has 3 * 30 = 90 different levels, so all six can send at most 540
            // uploads and no acknowledged entry stands for the same ride as another.
            for (int region = 1; region <= 3 && !stop; ++region) {
                for (int level = 1; level <= 30 && !stop; ++level) {
                    std::string levelId =
                        "Level-" + std::to_string(region) + "-" + std::to_string(level);
                    auto reply =
                        client.Post("/api/driver/highscore/new",
                                    body({{"driverUniqueId", secrets[static_cast<size_t>(w)]},
                                          {"name", "w"},
                                          {"levelId", levelId},
                                          {"time", "30.000"},
                                          {"bike", "1"},
                                          {"steps", steps},
                                          {"type", "time"},
                                          {"stuntScore", "0"},
                                          {"stuntWheelyTime", "0.0"},
                                          {"stuntAirTime", "0.0"},
                                          {"stuntNumFrontFlips", "0"},
                                          {"stuntNumBackFlips", "0"}}),
                                    "application/json");
                    // An upload without a reply is not recorded: it may or may not have reached
                    // the database, and both outcomes are allowed.
                    if (!reply)
                        return;  // the service is gone
                    // The service also answers refused calls with status 200 and an "error" field,
                    // so the status alone does not prove that the ride was accepted.
                    if (reply->status == 200 && !Json::parse(reply->body).contains("error")) {
                        std::lock_guard lock(mutex);
                        acknowledged.emplace_back(w, levelId);
                    }
                }
            }
        });
    }
    // Kill once a fair number of uploads went through, while the writers are still busy.
    for (int i = 0; i < 400; ++i) {
        {
            // The lock ends with this inner block, before the sleep; held any longer, it would
            // keep the writers from recording their replies.
            std::lock_guard lock(mutex);
            if (acknowledged.size() >= 120)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The kill comes before stop is set. In the other order the writers could finish quietly and
    // no upload would be under way when the process dies.
    int status = service->stop(SIGKILL);
    stop = true;
    for (auto& t : writers) t.join();
    EXPECT_TRUE(WIFSIGNALED(status));
    // With nothing acknowledged the final check would pass without testing anything; with all 540
    // acknowledged the kill would have hit an idle service.
    ASSERT_GT(acknowledged.size(), 0u);
    ASSERT_LT(acknowledged.size(), static_cast<size_t>(kWriters * 90))
        << "killed too late to mean anything";

    // A restart on the crashed database must work and answer.
    service = std::make_unique<ServiceProcess>(folder.path, database);
    {
        httplib::Client client("127.0.0.1", service->port());
        auto health = client.Get("/health");
        ASSERT_TRUE(health);
        EXPECT_EQ(health->status, 200);
    }
    // The service has to be gone before the test opens the same database file itself.
    EXPECT_EQ(WEXITSTATUS(service->stop(SIGTERM)), 0);

    Trelvex::Service::StorageSettings settings;
    settings.sqlitePath = database;
    auto storage = Trelvex::Service::openStorage(settings);
    size_t missing = 0;
    for (const auto& [writer, levelId] : acknowledged) {
        // Rides are looked up by public id, while secrets holds the private ones, so the driver is
        // first found by name.
        auto driver = storage->driverByName("Writer" + std::to_string(writer));
        ASSERT_TRUE(driver);
        if (!storage->rideOf(driver->publicId, levelId, "time"))
            ++missing;
    }
    EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " acknowledged uploads";
}

TEST(Durability, SigtermFinishesTheRequestInFlight) {
    TempFolder folder;
    // A costly password hash keeps the request busy long enough to stop the service under it.
    ServiceProcess service(folder.path, (folder.path / "stop.sqlite").string(),
                           {"TRELVEX_SERVICE_PASSWORD_COST=moderate"});
    httplib::Client client("127.0.0.1", service.port());
    auto created = client.Post("/api/driver/new", body({{"drivername", "Kai"}, {"force", "false"}}),
                               "application/json");
    ASSERT_TRUE(created);
    std::string secret = Json::parse(created->body)["driverUniqueId"];
    // Written by the thread and read only after the join, so it needs no lock. It stays empty if
    // the connection breaks.
    std::optional<std::string> reply;
    std::thread slow([&] {
        auto answer = client.Post(
            "/api/group/new",
            body({{"uniqueDriverId", secret}, {"groupname", "Crew"}, {"password", "pass1"}}),
            "application/json");
        if (answer)
            reply = answer->body;
    });
    // Gives the request time to arrive and start hashing. A signal sent before it arrives would
    // test nothing about a request in flight.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    int status = service.stop(SIGTERM);
    slow.join();
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(reply) << "the request in flight was cut off";
    EXPECT_EQ(Json::parse(*reply)["groupname"], "Crew");
}

}  // namespace
