// trelvex-service: the game's online service, and the operator's commands.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "backend/src/service/Api.h"
#include "backend/src/service/Backup.h"
#include "backend/src/service/Errors.h"
#include "backend/src/service/HttpServer.h"
#include "backend/src/service/Seed.h"
#include "backend/src/service/Storage.h"
#include "engine/platform/Clock.h"

// POSIX has the program declare this array itself. main() hands it to loadConfig() next to the
// file's path, so a setting can come from either.
extern char** environ;

namespace {

using namespace Trelvex::Service;

// The stream is a parameter because --help prints to standard output and exits with 0, while a
// command line that fits no command prints the same text to standard error and exits with 2.
void usage(std::ostream& out) {
    out << "usage:\n"
           "  trelvex-service [--config FILE]                       serve\n"
           "  trelvex-service [--config FILE] migrate               bring the schema up to date\n"
           "  trelvex-service [--config FILE] support attach ID FILE\n"
           "                                 attach a repaired save game to a support request\n"
           "  trelvex-service [--config FILE] backup FILE          copy the database to FILE\n"
           "  trelvex-service [--config FILE] restore FILE         replace the database with FILE\n"
           "                                 (stop the service first)\n"
           "  trelvex-service [--config FILE] seed FOLDER          load the house riders' rides\n"
           "                                 (the level checker's *.bot.json; again: the same)\n"
           "settings (file keys; environment TRELVEX_SERVICE_<KEY IN UPPER SNAKE CASE>):\n ";
    for (const auto& key : configKeys()) out << ' ' << key;
    out << '\n';
}

// Every command that opens the database takes its settings from here, so a backup, a migration and
// the running service with the same configuration all address the same storage.
StorageSettings storageSettings(const ServiceConfig& config) {
    StorageSettings settings;
    settings.engine = config.storage;
    settings.sqlitePath = config.sqlitePath;
    settings.sqliteSynchronous = config.sqliteSynchronous;
    settings.postgres = config.postgres;
    // Zero or a negative storageConnections means one connection per worker: with 0 and 8 threads
    // the result is 8. The test comes before the cast, so a negative setting cannot turn into a
    // huge size_t.
    settings.connections = static_cast<size_t>(
        config.storageConnections > 0 ? config.storageConnections : config.threads);
    return settings;
}

// Blocks until the server stops and returns 0 then. Failures to open the storage or to bind are
// thrown on to main(), which prints them and exits with 1.
int serve(const ServiceConfig& config) {
    // Signals go to one waiting thread only, so that shutdown is an ordinary function call.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // A new thread inherits the mask of the thread that creates it, so this must come before Api
    // and the server are made. A thread with these signals unblocked could receive SIGTERM, and
    // its default action ends the process without a shutdown.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the other side has closed would otherwise end the process; ignored,
    // the write just reports an error.
    signal(SIGPIPE, SIG_IGN);
    // Every held connection is a descriptor: take all the system allows this process.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    // The order of these objects matters: they are destroyed in reverse, and Api's destructor
    // joins a thread that still uses the storage.
    auto storage = openStorage(storageSettings(config));
    engine::SystemClock clock;
    Api api(config, *storage, clock);
    AccessLog log(config.accessLog);
    HttpServer server(config, api, log);
    int port = server.bind();
    std::cerr << "trelvex-service: " << storage->engine() << " storage, listening on "
              << (server.tls() ? "https" : "http") << "://" << config.bind << ":" << port
              << "/api/ with " << server.eventLoops() << " event loops and " << config.threads
              << " workers" << std::endl;

    // sigwait() takes a blocked signal in normal thread context, so stop() may lock and allocate,
    // which a signal handler may not.
    std::thread waiter([&] {
        int received = 0;
        sigwait(&signals, &received);
        server.stop();
    });
    server.run();
    // If run() returned without a signal, the waiter would still sit in sigwait() and join() would
    // hang. The thread is not joined yet, so its handle is still valid even when its function has
    // ended.
    pthread_kill(waiter.native_handle(), SIGTERM);  // wakes the waiter if nothing else did
    waiter.join();
    std::cerr << "trelvex-service: stopped" << std::endl;
    return 0;
}

// The file is read whole before the storage is opened, so an unreadable one changes nothing. Only
// refusals are caught here; a storage failure goes on to main().
int attach(const ServiceConfig& config, const std::string& id, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << file << '\n';
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto storage = openStorage(storageSettings(config));
    engine::SystemClock clock;
    Api api(config, *storage, clock);
    try {
        api.attachFixedSave(id, text.str());
    } catch (const ApiException& refused) {
        std::cerr << "not attached: " << refused.error().message << '\n';
        return 1;
    }
    std::cout << "attached; the player can now fetch it with the support id\n";
    return 0;
}

int seed(const ServiceConfig& config, const std::string& folder) {
    auto storage = openStorage(storageSettings(config));
    engine::SystemClock clock;
    // Read once, so that choosing the events and seeding the rides use the same moment.
    const int64_t now = clock.unixMillis();
    // The events running now get the house riders too; later ones get them when first seen.
    std::vector<std::string> events;
    for (const auto& slot : EventSchedule(config.eventLevelPool, config.eventSeed).around(now)) {
        // A slot of the schedule counts only if its event is already stored.
        if (storage->eventById(slot.id))
            events.push_back(slot.id);
    }
    SeedReport report = seedHouseRiders(*storage, folder, config.ride, events, now);
    for (const auto& problem : report.problems) std::cerr << "not seeded: " << problem << '\n';
    // Skipped entries are only listed, but a single problem makes the command exit with 1 and
    // print no success line.
    for (const auto& skipped : report.skipped) {
        std::cerr << "left out: " << skipped << '\n';
    }
    if (!report.problems.empty())
        return 1;
    std::cout << "seeded " << report.rides << " house rides from " << folder << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string configFile;
    // The option is recognised only as the first pair. "--config a.json backup b.db" leaves
    // "backup b.db" for the tests below.
    if (args.size() >= 2 && args[0] == "--config") {
        configFile = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    try {
        // Answered before the configuration is loaded, so help works even with a broken settings
        // file.
        if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
            usage(std::cout);
            return 0;
        }
        ServiceConfig config = loadConfig(configFile, environ);
        if (args.empty() || args[0] == "serve")
            return serve(config);
        if (args[0] == "migrate" && args.size() == 1) {
            // Opening the storage is what migrates it; the handle is dropped at once.
            openStorage(storageSettings(config));
            std::cout << "schema up to date\n";
            return 0;
        }
        if (args.size() == 2 && args[0] == "backup") {
            backupStorage(storageSettings(config), args[1]);
            std::cout << "backed up to " << args[1] << '\n';
            return 0;
        }
        if (args.size() == 2 && args[0] == "restore") {
            restoreStorage(storageSettings(config), args[1]);
            openStorage(storageSettings(config));  // a backup of an older build gets migrated
            std::cout << "restored from " << args[1] << '\n';
            return 0;
        }
        if (args.size() == 2 && args[0] == "seed") {
            return seed(config, args[1]);
        }
        if (args.size() == 4 && args[0] == "support" && args[1] == "attach") {
            return attach(config, args[2], args[3]);
        }
        // Reached by an unknown command or a wrong number of arguments. Exit code 2 tells this
        // apart from a command that ran and failed, which gives 1.
        usage(std::cerr);
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "trelvex-service: " << failure.what() << '\n';
        return 1;
    }
}
