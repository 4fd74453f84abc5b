// What each endpoint means to the game, on every storage engine. The clock is fixed, so events
// and limits behave the same on every run.
#include <gtest/gtest.h>

#include <thread>

#include "backend/src/service/Errors.h"
#include "backend/src/service/Events.h"
#include "backend/src/service/Passwords.h"
#include "backend/src/service/Sql.h"
#include "tests/backend/ServiceFixture.h"

namespace {

using namespace ServiceTest;

// Drives the service by endpoint path and text fields, then checks the JSON replies and, in
// places, the stored rows behind them. The suites derive from EngineTest and run once per storage
// engine; the schedule test at the end needs no storage. A test builds its own service, creates
// drivers to obtain their secret ids, uploads rides with those secrets, and reads the results back
// through lists, ranks or s->storage. Cache expiry, refilled rate limits and event ends are
// reached by stepping s->clock, so the order of calls and clock steps is part of what each test
// checks.
class Drivers : public EngineTest {};

// Walks through both meanings of force. With "false" a taken or unusable name is an error the
// player can react to; with "true" the call has to end in a driver, whatever name was sent.
TEST_P(Drivers, NamesAreUniqueCaseInsensitivelyAndForceFindsAFreeOne) {
    auto s = makeService();
    Json first = s->call("driver/new", {{"drivername", "Kai"}, {"force", "true"}});
    EXPECT_EQ(first["drivername"], "Kai");
    std::string secret = first["driverUniqueId"];
    EXPECT_EQ(secret.size(), 32u);  // 128 random bits as hex

    // Differs from the stored "Kai" only in case, so this fails unless uniqueness is decided on a
    // folded form of the name rather than on its exact text.
    EXPECT_EQ(s->call("driver/new", {{"drivername", "kAI"}, {"force", "false"}})["error"],
              "drivernameAlreadyTaken");
    // The requested text stays as a prefix and something is appended: "KAI" must come back as
    // "KAI" plus at least one more character. The secret has to differ as well, because a forced
    // creation makes a second driver and must never hand out the account that already owns the
    // name.
    Json forced = s->call("driver/new", {{"drivername", "KAI"}, {"force", "true"}});
    std::string forcedName = forced["drivername"];
    EXPECT_TRUE(forcedName.starts_with("KAI") && forcedName.size() > 3) << forcedName;
    EXPECT_NE(forced["driverUniqueId"], secret);

    // With no drivername at all, force still yields a usable name, while the same request without
    // force on the next line is refused as invalidDrivername.
    Json nameless = s->call("driver/new", {{"force", "true"}});
    EXPECT_FALSE(nameless.value("drivername", "").empty());
    EXPECT_EQ(s->call("driver/new", {{"force", "false"}})["error"], "invalidDrivername");
    EXPECT_EQ(s->call("driver/new", {{"drivername", "Al"}, {"force", "false"}})["error"],
              "invalidDrivername");
    // Too short with force: a made-up name instead of a refusal.
    EXPECT_FALSE(
        s->call("driver/new", {{"drivername", "Al"}, {"force", "true"}}).contains("error"));
}

// All renames act on one driver in sequence, so every accepted case becomes the starting point of
// the next. The order matters: the last accepted name is the one of 40 x, and the three refused
// cases after it must leave that name in place for the lookup below the loop.
TEST_P(Drivers, ChangeNameAndTheNameRule) {
    auto s = makeService();
    std::string kai = s->newDriver("Kai");
    s->newDriver("Mira");
    struct Case {
        std::string name;
        std::string expected;  // the name back, or the error code
    } cases[] = {
        {"Mira", "drivernameAlreadyTaken"},
        {"mIRA", "drivernameAlreadyTaken"},
        {"KAI", "KAI"},  // a driver may change the case of its own name
        {"Ro'bert\"); DROP TABLE drivers;--", "Ro'bert\"); DROP TABLE drivers;--"},
        {"\u6f22\u5b57\u00e9\u00e8\U0001F3CD", "\u6f22\u5b57\u00e9\u00e8\U0001F3CD"},
        {std::string(40, 'x'), std::string(40, 'x')},
        {std::string(41, 'y'), "invalidDrivername"},
        {"ab", "invalidDrivername"},
        {"tab\there", "invalidDrivername"},
    };
    for (const auto& c : cases) {
        Json reply =
            s->call("driver/change/name", {{"driverUniqueId", kai}, {"drivername", c.name}});
        // One expected string serves both outcomes: the error code if the reply has one, otherwise
        // the name it returns. For "KAI" the reply must carry the new spelling, although its
        // folded form equals that of the driver's present name.
        EXPECT_EQ(reply.contains("error") ? reply["error"] : reply["drivername"], c.expected)
            << c.name;
    }
    // Searches with capital X for the name stored with small x. It proves two things at once:
    // lookups ignore case, and the rejected names of 41 characters, 2 characters and with a tab
    // did not overwrite the last good one.
    EXPECT_EQ(s->call("driver/find", {{"drivername", std::string(40, 'X')}})["drivername"],
              std::string(40, 'x'));
    // Read back from the database, not echoed from the request.
    const std::string sql = "Ro'bert\"); DROP TABLE drivers;-- \u00e9";
    // The name holds both kinds of quote and a complete SQL statement. It must come back unchanged
    // through a lookup, and Mira must still be found afterwards, which shows that the text was
    // handled as a value and the drivers table is still there.
    s->call("driver/change/name", {{"driverUniqueId", kai}, {"drivername", sql}});
    EXPECT_EQ(s->call("driver/find", {{"drivername", sql}})["drivername"], sql);
    EXPECT_EQ(s->call("driver/find", {{"drivername", "Mira"}})["drivername"], "Mira");
    // The id has the right length of 32 but belongs to nobody, so the answer must be unknownDriver
    // and not a complaint about the form of the field.
    EXPECT_EQ(s->call("driver/change/name", {{"driverUniqueId", std::string(32, '0')},
                                             {"drivername", "Nobody"}})["error"],
              "unknownDriver");
}

// Names another player cannot tell from "Champion" on screen, or that show nothing at all.
TEST_P(Drivers, InvisibleCharactersAreRefusedAndLookAlikesAreOneName) {
    // Two different defences are checked against one existing name. Characters that do not show,
    // or only show as a gap, make a name invalid in itself; visible look-alikes are well formed
    // but collide with "Champion", so they report the name as taken.
    auto s = makeService();
    s->newDriver("Champion");
    struct Case {
        const char* what;
        std::string name;
        const char* error;
    } cases[] = {
        {"right-to-left override", "\u202Enoipmah", "invalidDrivername"},
        {"zero-width space inside", "Cham\u200Bpion", "invalidDrivername"},
        {"zero-width joiner", "Cham\u200Dpion", "invalidDrivername"},
        {"next line U+0085", "Cham\u0085pion", "invalidDrivername"},
        {"byte order mark", "\uFEFFChampion", "invalidDrivername"},
        {"Hangul filler", "\u3164\u3164\u3164", "invalidDrivername"},
        {"three zero-width spaces", "\u200B\u200B\u200B", "invalidDrivername"},
        {"no-break space", "Cham\u00A0pion", "invalidDrivername"},
        {"private use", "Cham\uE000pion", "invalidDrivername"},
        {"case", "cHAMPION", "drivernameAlreadyTaken"},
        {"Cyrillic Es and o", "\u0421hampi\u043En", "drivernameAlreadyTaken"},
        {"fullwidth", "\uFF23\uFF48\uFF41\uFF4D\uFF50\uFF49\uFF4F\uFF4E", "drivernameAlreadyTaken"},
        {"rn for m", "Charnpion", "drivernameAlreadyTaken"},
    };
    for (const auto& c : cases) {
        // Force stays "false" here, since with "true" the service would pick another name and hide
        // the reason for the refusal. A wrongly accepted name has no error member, so value()
        // gives an empty string and the comparison fails with the label of that case.
        Json made = s->call("driver/new", {{"drivername", c.name}, {"force", "false"}});
        EXPECT_EQ(made.value("error", ""), c.error) << c.what;
    }
    // Real names of other scripts and with accents stay apart.
    for (const char* fine : {"Champi\u00f3n", "\u0427\u0435\u043c\u043f\u0438\u043e\u043d",
                             "\u738b\u8005\u9a91\u58eb", "Champion 2"}) {
        // These guard against folding too much. An accented o, a word wholly in Cyrillic, a
        // Chinese name and a "Champion" with a number added are distinguishable on screen, so each
        // must be accepted beside the stored "Champion".
        EXPECT_FALSE(
            s->call("driver/new", {{"drivername", fine}, {"force", "false"}}).contains("error"))
            << fine;
    }
    // A look-alike finds the name it looks like; with force a free name is made of it.
    EXPECT_EQ(s->call("driver/find", {{"drivername", "\u0421hampion"}})["drivername"], "Champion");
    // Here the look-alike is a valid name that is merely taken, so force must change it. Getting
    // back exactly the requested text would mean two drivers that look the same in a list.
    Json forced = s->call("driver/new", {{"drivername", "\u0421hampion"}, {"force", "true"}});
    EXPECT_NE(forced["drivername"], "\u0421hampion");
}

// Drivers stored when names were only case-folded get the new key when the service opens the
// database; the older of two look-alikes keeps the name.
TEST_P(Drivers, NamesStoredBeforeGetTheirKeyAtTheNextStart) {
    // Rebuilds an older database state by hand and then opens the storage a second time, because
    // the conversion of name keys runs on opening. The first service is only used to create the
    // file or schema and the two ordinary drivers.
    auto s = makeService();
    s->newDriver("Champion");
    s->newDriver("Rider");
    {
        // As the old code wrote them: keys with ASCII letters folded, and a look-alike that
        // was accepted then (a Cyrillic "a"), made later.
        auto raw = GetParam() == "postgres"
                       ? Trelvex::Service::openPostgres(s->config.postgres)
                       : Trelvex::Service::openSqlite(s->config.sqlitePath, "NORMAL");
        // Puts every row back to a key that is only lower-cased and marks it with key_version 1,
        // so the next opening finds rows that still need conversion. Without resetting the version
        // the test would only see keys already in the new form.
        raw->execute("UPDATE drivers SET name_key = LOWER(name), key_version = 1", {});
        // Inserted directly because driver/new would refuse this look-alike. Its created_ms is one
        // second after kNow, when "Champion" was made, which decides who is older once both names
        // lead to the same key.
        raw->execute(
            "INSERT INTO drivers (public_id, secret_hash, name, name_key, created_ms, "
            "key_version) VALUES (?, ?, ?, ?, ?, 1)",
            {std::string(32, 'c'), std::string(64, 'd'), std::string("Ch\u0430mpion"),
             std::string("ch\u0430mpion"), kNow + 1000});
    }
    Trelvex::Service::StorageSettings settings;
    settings.engine = GetParam();
    settings.sqlitePath = s->config.sqlitePath;
    settings.postgres = s->config.postgres;
    // Opening is the step under test: both look-alikes now compete for one key. The lookups that
    // follow must lead to the older "Champion", even when asked with the Cyrillic spelling of the
    // younger row, and "Rider" must have survived the conversion too.
    auto reopened = Trelvex::Service::openStorage(settings);
    EXPECT_EQ(reopened->driverByName("champion")->name, "Champion");
    EXPECT_EQ(reopened->driverByName("Ch\u0430mpion")->name, "Champion") << "the older one";
    EXPECT_EQ(reopened->driverByName("RIDER")->name, "Rider");
    // The key also has to block new drivers. This name replaces a different letter, the capital C,
    // than the inserted row did, yet createDriver must return false since its key is already held.
    EXPECT_FALSE(
        reopened->createDriver(std::string(32, 'e'), std::string(64, 'f'), "\u0421hampion", kNow));
}

// One address cannot make accounts in bulk.
TEST_P(Drivers, OneAddressMakesOnlyAFewDriversAtATime) {
    ServiceConfig config = testConfig(folder.path);
    // The pair is a refill rate per second and a burst: 3 creations pass at once, then 0.1 per
    // second. Ten seconds are therefore needed to earn one more.
    config.driverCreation = {0.1, 3};
    auto s = makeService(config);
    int made = 0;
    for (int i = 0; i < 10; ++i) {
        // Each name is different and force is on, so the name cannot be the cause of a refusal. As
        // the clock stands still during the loop nothing is refilled, and exactly 3 of the 10
        // attempts succeed.
        Json reply =
            s->call("driver/new", {{"drivername", "Rider" + std::to_string(i)}, {"force", "true"}},
                    nullptr, "10.0.0.7");
        if (!reply.contains("error"))
            ++made;
        else
            EXPECT_EQ(reply["error"], "tooManyRequests");
    }
    EXPECT_EQ(made, 3);
    EXPECT_FALSE(
        s->call("driver/new", {{"drivername", "Other"}, {"force", "true"}}, nullptr, "10.0.0.8")
            .contains("error"));
    // 10000 ms at 0.1 per second refill exactly one creation, so the address refused above may
    // make one more driver. The other address was served before this step, which shows that
    // budgets are kept apart by address.
    s->clock.advance(10000);
    EXPECT_FALSE(
        s->call("driver/new", {{"drivername", "Later"}, {"force", "true"}}, nullptr, "10.0.0.7")
            .contains("error"));
}

// Covers rides from upload to list: which one is kept for a driver and level, which ones are shown
// and in what order, and who may see them.
class Highscores : public EngineTest {};

// Three uploads for one level must leave one row. The kept time is the minimum, 38.25 s, reported
// as 38250 ms, although it was neither the first ride nor the slowest.
TEST_P(Highscores, OneBestRidePerDriverAndLevel) {
    auto s = makeService();
    std::string kai = s->newDriver("Kai");
    EXPECT_EQ(s->upload(kai, "Level-1-4", 40.0)["name"], "Kai");
    s->upload(kai, "Level-1-4", 45.0);   // slower: ignored
    s->upload(kai, "Level-1-4", 38.25);  // better: replaces
    // A list asked for without steps must leave the member out altogether instead of sending it
    // empty. The single-ride endpoint below does return the steps, and they must be those of the
    // 38.25 s ride, so time and steps were replaced together.
    Json list = s->call(
        "global/highscores",
        {{"levelId", "Level-1-4"}, {"limit", "10"}, {"withSteps", "false"}, {"type", "time"}});
    ASSERT_EQ(list["highscores"].size(), 1u);
    EXPECT_EQ(list["highscores"][0]["time"], 38250);
    EXPECT_EQ(list["highscores"][0]["drivername"], "Kai");
    EXPECT_EQ(list["highscores"][0]["validated"], 1);
    EXPECT_FALSE(list["highscores"][0].contains("steps"));

    Json one = s->call("driver/highscore",
                       {{"drivername", "kai"}, {"levelId", "Level-1-4"}, {"type", "time"}});
    EXPECT_EQ(one["highscore"]["time"], 38250);
    EXPECT_EQ(one["highscore"]["steps"], stepsText({38.25}));
    EXPECT_EQ(s->call("driver/highscore",
                      {{"drivername", "Kai"}, {"levelId", "Level-1-5"}, {"type", "time"}})["error"],
              "noHighscore");
}

// Checks that a cached list is dropped by an upload and otherwise lives for topListCacheMs. The
// clock is not moved until the end, so any fresher answer before that must come from the upload
// itself.
TEST_P(Highscores, CachedTopListsFollowUploadsAtOnce) {
    auto s = makeService();
    std::string kai = s->newDriver("Kai");
    Fields top = {
        {"levelId", "Level-1-4"}, {"limit", "10"}, {"withSteps", "false"}, {"type", "time"}};
    Fields best = {{"limit", "1"}, {"withSteps", "false"}, {"type", "time"}};
    // These first reads matter: they put empty replies into the cache, one for the level and one
    // for the list without a level. The upload that follows must displace both, or a new record
    // would stay hidden until the cache ran out.
    EXPECT_TRUE(s->call("global/highscores", top)["highscores"].empty());
    EXPECT_TRUE(s->call("global/highscores", best)["highscores"].empty());
    s->upload(kai, "Level-1-4", 40.0);
    EXPECT_EQ(s->call("global/highscores", top)["highscores"][0]["time"], 40000);
    EXPECT_EQ(s->call("global/highscores", best)["highscores"][0]["time"], 40000);
    s->upload(kai, "Level-1-4", 39.0);
    EXPECT_EQ(s->call("global/highscores", top)["highscores"][0]["time"], 39000);
    // A ride stored by another process shows once the cached reply has run out.
    auto other = s->storage->driverByName("Kai");
    // Copies the stored ride, lowers its time to 38000 and saves it through the storage, bypassing
    // the service. The service cannot know of it, so the list still says 39000 until the clock has
    // moved by the cache time.
    Trelvex::Service::RideRecord ride = *s->storage->rideOf(other->publicId, "Level-1-4", "time");
    ride.timeMs = 38000;
    s->storage->saveBestRide(ride);
    EXPECT_EQ(s->call("global/highscores", top)["highscores"][0]["time"], 39000);
    s->clock.advance(s->config.topListCacheMs);
    EXPECT_EQ(s->call("global/highscores", top)["highscores"][0]["time"], 38000);
}

// Upload order is deliberately not the order of times, so a list returned in order of insertion
// would fail. On Level-1-4 the expected order is 39.5, 40.0, 41.0, that is Bert, Cleo, Anna.
TEST_P(Highscores, ListsAreOrderedAndTheBestOfEveryLevelComesWithoutALevel) {
    auto s = makeService();
    std::string a = s->newDriver("Anna");
    std::string b = s->newDriver("Bert");
    std::string c = s->newDriver("Cleo");
    s->upload(a, "Level-1-4", 41.0);
    s->upload(b, "Level-1-4", 39.5);
    s->upload(c, "Level-1-4", 40.0);
    s->upload(c, "Level-2-7", 30.0);
    s->upload(a, "Level-2-7", 31.0);
    Json top = s->call("global/highscores",
                       {{"levelId", "Level-1-4"}, {"withSteps", "true"}, {"type", "time"}});
    ASSERT_EQ(top["highscores"].size(), 3u);
    EXPECT_EQ(top["highscores"][0]["drivername"], "Bert");
    EXPECT_EQ(top["highscores"][1]["drivername"], "Cleo");
    EXPECT_EQ(top["highscores"][2]["drivername"], "Anna");
    EXPECT_TRUE(top["highscores"][0].contains("steps"));

    Json best =
        s->call("global/highscores", {{"limit", "1"}, {"withSteps", "false"}, {"type", "time"}});
    // Two rides come back although limit is 1: without a levelId the reply holds the best ride of
    // each level, ordered by level id, so the limit does not cut the list as a whole.
    ASSERT_EQ(best["highscores"].size(), 2u);
    EXPECT_EQ(best["highscores"][0]["levelId"], "Level-1-4");
    EXPECT_EQ(best["highscores"][0]["drivername"], "Bert");
    EXPECT_EQ(best["highscores"][1]["levelId"], "Level-2-7");
    EXPECT_EQ(best["highscores"][1]["drivername"], "Cleo");
}

// An implausible upload is stored with validated 0 instead of being thrown away, and readers of
// lists must never meet it. Plausibility outranks speed when the service decides which ride to
// keep.
TEST_P(Highscores, ImplausibleRidesAreKeptMarkedAndOutOfLists) {
    auto s = makeService();
    std::string kai = s->newDriver("Kai");
    std::string publicId;
    std::string mira = s->newDriver("Mira", &publicId);
    s->upload(kai, "Level-1-4", 40.0);
    // Three separate reasons for the mark: a jump in the recorded path, a claimed time that
    // differs from the last step, and a level that does not exist. All three rides claim 20 s,
    // which would top any list here if the mark were ignored.
    s->upload(mira, "Level-1-4", 20.0, {.teleportAt = 5.0});
    s->upload(mira, "Level-2-7", 20.0, {.lastStepOffset = 5.0});  // time does not match steps
    s->upload(mira, "Level-9-9", 20.0);                           // no such level
    for (const char* level : {"Level-1-4", "Level-2-7", "Level-9-9"}) {
        auto stored = s->storage->storedRideOf(publicId, level, "time");
        ASSERT_TRUE(stored) << level;
        EXPECT_EQ(stored->validated, 0) << level;
    }
    // Mira's marked 20 s would beat Kai's 40 s, so a single entry by Kai shows the ride is left
    // out rather than sorted last. Asking for Mira's own ride also answers noHighscore, as if she
    // had never ridden the level.
    Json top = s->call("global/highscores",
                       {{"levelId", "Level-1-4"}, {"withSteps", "false"}, {"type", "time"}});
    ASSERT_EQ(top["highscores"].size(), 1u);
    EXPECT_EQ(top["highscores"][0]["drivername"], "Kai");
    EXPECT_EQ(
        s->call("driver/highscore",
                {{"drivername", "Mira"}, {"levelId", "Level-1-4"}, {"type", "time"}})["error"],
        "noHighscore");
    // A plausible ride replaces the implausible one even when slower.
    s->upload(mira, "Level-1-4", 45.0);
    EXPECT_EQ(s->storage->storedRideOf(publicId, "Level-1-4", "time")->validated, 1);
    // ...and an implausible one never replaces a plausible one.
    s->upload(mira, "Level-1-4", 10.0, {.teleportAt = 3.0});
    EXPECT_EQ(s->storage->storedRideOf(publicId, "Level-1-4", "time")->timeMs, 45000);
}

TEST_P(Highscores, RacingUploadsKeepTheBestRide) {
    auto s = makeService();
    std::string kai = s->newDriver("Kai");
    std::string steps[8];
    // The steps are built before any thread starts, and the threads only read them. Ride i lasts
    // 40 + i seconds, so ride 0 is the best and its steps identify it.
    for (int i = 0; i < 8; ++i) steps[i] = stepsText({.seconds = 40.0 + i});
    std::vector<std::thread> uploads;
    // Starts the slowest ride first, so that better ones tend to arrive while worse ones are being
    // written. In all 8 threads send 5 uploads each; i is captured by value because the loop
    // variable changes while the threads run.
    for (int i = 7; i >= 0; --i) {
        uploads.emplace_back([&, i] {
            for (int round = 0; round < 5; ++round) {
                Json reply = s->call("driver/highscore/new", {{"driverUniqueId", kai},
                                                              {"name", "Kai"},
                                                              {"levelId", "Level-2-7"},
                                                              {"time", secondsText(40.0 + i)},
                                                              {"bike", "1"},
                                                              {"steps", steps[i]},
                                                              {"type", "time"},
                                                              {"stuntScore", "0"},
                                                              {"stuntWheelyTime", "0.0"},
                                                              {"stuntAirTime", "0.0"},
                                                              {"stuntNumFrontFlips", "0"},
                                                              {"stuntNumBackFlips", "0"}});
                EXPECT_FALSE(reply.contains("error")) << reply.dump();
            }
        });
    }
    // Every thread must be joined before the result is read, and before the vector and the
    // captured locals go out of scope.
    for (auto& t : uploads) t.join();
    Json one = s->call("driver/highscore",
                       {{"drivername", "Kai"}, {"levelId", "Level-2-7"}, {"type", "time"}});
    EXPECT_EQ(one["highscore"]["time"], 40000);
    // Comparing the steps as well as the time catches a mixed row, with the time of one upload and
    // the steps of another.
    EXPECT_EQ(one["highscore"]["steps"], steps[0]);
}

// For a given time the service offers at most three rides that are faster, choosing those nearest
// to it and listing the fastest of them first, so the hardest opponent leads.
TEST_P(Highscores, CompetitionOffersTheThreeRidesJustFasterHardestFirst) {
    auto s = makeService();
    const char* names[] = {"Anna", "Bert", "Cleo", "Dana", "Emil"};
    double times[] = {30.0, 34.0, 36.0, 38.0, 41.0};
    for (int i = 0; i < 5; ++i) s->upload(s->newDriver(names[i]), "Level-1-4", times[i]);
    auto ask = [&](const std::string& value) {
        return s->call(
            "competition/highscores",
            {{"value", value}, {"type", "time"}, {"levelId", "Level-1-4"}, {"withSteps", "false"}});
    };
    // At 40.0 four rides are faster: 30, 34, 36 and 38. The nearest three are 34, 36 and 38, so
    // Anna's 30 is dropped and Bert comes first. At 34.5 only 30 and 34 are faster, so two are
    // returned.
    Json three = ask("40.0");
    ASSERT_EQ(three["highscores"].size(), 3u);
    EXPECT_EQ(three["highscores"][0]["drivername"], "Bert");
    EXPECT_EQ(three["highscores"][1]["drivername"], "Cleo");
    EXPECT_EQ(three["highscores"][2]["drivername"], "Dana");
    EXPECT_EQ(ask("34.5")["highscores"].size(), 2u);
    EXPECT_EQ(ask("30.0")["error"], "isGlobalHighscore");  // the asker's own time is the best
    // Being faster than the best ride and asking about a level without rides give the same code.
    // Only a time equal to the best, such as 30.0 above, is answered with isGlobalHighscore.
    EXPECT_EQ(ask("29.0")["error"], "noBetterHighscores");
    EXPECT_EQ(s->call("competition/highscores", {{"value", "40.0"},
                                                 {"type", "time"},
                                                 {"levelId", "Level-3-3"},
                                                 {"withSteps", "false"}})["error"],
              "noBetterHighscores");
}

TEST_P(Highscores, UploadsNeedAKnownDriverAndSaneMembers) {
    auto s = makeService();
    std::string kai = s->newDriver("Kai");
    EXPECT_EQ(s->upload(std::string(32, 'f'), "Level-1-4", 40.0)["error"], "unknownDriver");
    Fields upload = {{"driverUniqueId", kai},
                     {"name", "Kai"},
                     {"levelId", "Level-1-4"},
                     {"time", "40.0"},
                     {"bike", "3"},
                     {"steps", stepsText({40.0})},
                     {"type", "time"},
                     {"stuntScore", "0"},
                     {"stuntWheelyTime", "0.0"},
                     {"stuntAirTime", "0.0"},
                     {"stuntNumFrontFlips", "0"},
                     {"stuntNumBackFlips", "0"}};
    struct Case {
        const char* member;
        std::string value;
        const char* code;
    } cases[] = {
        {"time", "-3.0", "invalidField"},    {"time", "9999.0", "invalidField"},
        {"time", "abc", "invalidField"},     {"levelId", "Level-1-4'; --", "invalidField"},
        {"steps", "%%%", "invalidSteps"},    {"steps", "W10=", "invalidSteps"},
        {"stuntScore", "x", "invalidField"}, {"type", "TIME", "invalidField"},
        {"bike", "", "invalidField"},
    };
    for (const auto& c : cases) {
        // Works on a fresh copy each time, so exactly one member differs from the shared field set
        // and the expected code can be tied to it. Errors in the ride data have their own code,
        // invalidSteps; the other members answer invalidField.
        Fields changed = upload;
        changed[c.member] = c.value;
        EXPECT_EQ(s->call("driver/highscore/new", changed)["error"], c.code)
            << c.member << "=" << c.value;
    }
    Fields extra = upload;
    // The plausibility mark is decided by the service. A client that sends it gets the whole
    // upload refused instead of having the member silently ignored.
    extra["validated"] = "1";  // only listed members are taken
    EXPECT_EQ(s->call("driver/highscore/new", extra)["error"], "unknownField");
}

// Otto has the fastest ride on purpose: he must be missing from the list of Kai's friends and lead
// the list of the group. One set of rides thus shows that each list is filtered by its own
// membership.
TEST_P(Highscores, FriendsAndGroupsSeeTheirOwnLists) {
    auto s = makeService();
    std::string kai = s->newDriver("Kai");
    std::string mira = s->newDriver("Mira");
    std::string otto = s->newDriver("Otto");
    s->upload(kai, "Level-1-4", 40.0);
    s->upload(mira, "Level-1-4", 39.0);
    s->upload(otto, "Level-1-4", 35.0);
    EXPECT_EQ(s->call("driver/friend/add",
                      {{"driverUniqueId", kai}, {"friendDrivername", "mira"}})["drivername"],
              "Mira");
    EXPECT_EQ(s->call("driver/friend/add",
                      {{"driverUniqueId", kai}, {"friendDrivername", "Nobody"}})["error"],
              "unknownDriver");
    Json friends = s->call("driver/friends", {{"driverUniqueId", kai}});
    ASSERT_EQ(friends["friends"].size(), 1u);
    EXPECT_EQ(friends["friends"][0]["name"], "Mira");
    Json theirs = s->call("driver/friends/highscores", {{"driverUniqueId", kai},
                                                        {"levelId", "Level-1-4"},
                                                        {"withSteps", "false"},
                                                        {"type", "time"}});
    ASSERT_EQ(theirs["highscores"].size(), 2u);  // Mira and Kai, not Otto
    EXPECT_EQ(theirs["highscores"][0]["drivername"], "Mira");
    EXPECT_EQ(s->call("driver/friend/remove",
                      {{"driverUniqueId", kai}, {"friendDrivername", "Mira"}})["drivername"],
              "Mira");
    EXPECT_TRUE(s->call("driver/friends", {{"driverUniqueId", kai}})["friends"].empty());

    Json group =
        s->call("group/new",
                {{"uniqueDriverId", otto}, {"groupname", "Night Riders"}, {"password", "s3cret!"}});
    EXPECT_EQ(group["groupname"], "Night Riders");
    // Group names are compared without regard to case, like driver names, so "night riders" is
    // taken once "Night Riders" exists.
    EXPECT_EQ(s->call("group/new", {{"uniqueDriverId", kai},
                                    {"groupname", "night riders"},
                                    {"password", "other"}})["error"],
              "groupnameAlreadyTaken");
    EXPECT_EQ(s->call("group/join", {{"driverUniqueId", kai},
                                     {"groupname", "Night Riders"},
                                     {"password", "wrong!"}})["error"],
              "wrongPassword");
    EXPECT_EQ(s->call("group/join", {{"driverUniqueId", kai},
                                     {"groupname", "Night Riders"},
                                     {"password", "s3cret!"}})["publicUniqueId"],
              group["publicUniqueId"]);
    // Knowing the password is not enough to add somebody: the caller must already belong to the
    // group. Mira is refused while outside it, and the same request sent by Kai, who has just
    // joined, succeeds.
    EXPECT_EQ(s->call("group/add/driver", {{"driverUniqueId", mira},
                                           {"drivername", "Mira"},
                                           {"groupname", "Night Riders"},
                                           {"password", "s3cret!"}})["error"],
              "notAMember");
    EXPECT_FALSE(s->call("group/add/driver", {{"driverUniqueId", kai},
                                              {"drivername", "Mira"},
                                              {"groupname", "Night Riders"},
                                              {"password", "s3cret!"}})
                     .contains("error"));
    Json groups = s->call("driver/groups", {{"driverUniqueId", mira}});
    ASSERT_EQ(groups["groups"].size(), 1u);
    EXPECT_EQ(groups["groups"][0]["members"].size(), 3u);
    // The group now has Otto, Kai and Mira with 35, 40 and 39 s. With limit 2 the list must be
    // Otto and Mira, so the limit is applied after sorting.
    Json groupTop = s->call("group/highscores", {{"groupname", "Night Riders"},
                                                 {"levelId", "Level-1-4"},
                                                 {"limit", "2"},
                                                 {"withSteps", "false"},
                                                 {"type", "time"}});
    ASSERT_EQ(groupTop["highscores"].size(), 2u);
    EXPECT_EQ(groupTop["highscores"][0]["drivername"], "Otto");
    EXPECT_EQ(s->call("group/remove/driver", {{"driverUniqueId", kai},
                                              {"drivername", "Mira"},
                                              {"groupname", "Night Riders"},
                                              {"password", "s3cret!"}})["result"],
              "ok");
    EXPECT_EQ(
        s->call("group/leave", {{"driverUniqueId", kai}, {"groupname", "Night Riders"}})["result"],
        "ok");
    // Leaving twice is an error and not a silent success, so a client can tell that the membership
    // was already gone.
    EXPECT_EQ(
        s->call("group/leave", {{"driverUniqueId", kai}, {"groupname", "Night Riders"}})["error"],
        "notAMember");

    // The password is stored only as an Argon2id hash.
    auto stored = s->storage->groupByName("Night Riders");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->passwordHash.starts_with("$argon2id$")) << stored->passwordHash;
    EXPECT_EQ(stored->passwordHash.find("s3cret!"), std::string::npos);
}

// Covers events from schedule to prize: which ones are listed, how uploads are ranked while they
// run, and what changes at the moment they end.
class Events : public EngineTest {
protected:
    Json eventUpload(Service& s, const std::string& secret, const Json& event, double seconds,
                     RideShape shape = {}) {
        // Overwrites the length in the shape with the claimed time, so time and steps agree unless
        // a test distorts the shape in another way. Event and level ids are taken from the given
        // JSON, which lets a test pass an altered copy of a listed event.
        shape.seconds = seconds;
        return s.call("event/highscore/new", {{"eventUniqueId", event["uniqueId"]},
                                              {"driverUniqueId", secret},
                                              {"levelId", event["levelId"]},
                                              {"time", secondsText(seconds)},
                                              {"bike", "2"},
                                              {"steps", stepsText(shape)}});
    }
};

TEST_P(Events, ScheduledFromThePoolAndRankedWhileTheyRun) {
    auto s = makeService();
    Json list = s->call("events", {});
    // The order is fixed and the tests index into it: running daily, running weekly, previous
    // daily, previous weekly. An event that has ended stays listed with a negative expiresInSec,
    // here since midnight ten hours before.
    ASSERT_EQ(list["events"].size(), 4u);
    Json daily = list["events"][0];
    Json weekly = list["events"][1];
    EXPECT_EQ(daily["type"], "daily");
    EXPECT_EQ(daily["uniqueId"], "d20261223");
    EXPECT_EQ(daily["expiresInSec"], 14 * 3600);  // kNow is 10:00 UTC
    EXPECT_EQ(weekly["type"], "weekly");
    EXPECT_EQ(weekly["uniqueId"], "w20261221");  // the Monday of that week
    EXPECT_LT(list["events"][2]["expiresInSec"], 0);
    for (const auto& event : list["events"]) {
        std::string level = event["levelId"];
        EXPECT_TRUE(level == "Level-1-4" || level == "Level-2-7" || level == "CrazyLevel-1-3")
            << level;
        EXPECT_EQ(event["prize"], "default");
        EXPECT_EQ(event["requirements"], "none");
        EXPECT_GT(event["topTimeLimit"], 0);
    }
    EXPECT_NE(daily["levelId"], weekly["levelId"]);

    std::string kai = s->newDriver("Kai");
    std::string miraPublic;
    std::string mira = s->newDriver("Mira", &miraPublic);
    EXPECT_EQ(s->call("event/rank",
                      {{"eventUniqueId", daily["uniqueId"]}, {"driverUniqueId", kai}})["error"],
              "noRank");
    // Kai is first with 30 s until Mira rides 25 s and gets rank 1 herself. His rank is asked for
    // again afterwards and must be 2, so it is worked out from the present rides and not kept from
    // the upload.
    Json first = eventUpload(*s, kai, daily, 30.0);
    EXPECT_EQ(first["rank"], 1);
    EXPECT_EQ(first["name"], "Kai");
    EXPECT_EQ(eventUpload(*s, mira, daily, 25.0)["rank"], 1);
    Json rank =
        s->call("event/rank", {{"eventUniqueId", daily["uniqueId"]}, {"driverUniqueId", kai}});
    EXPECT_EQ(rank["rank"], 2);
    EXPECT_EQ(rank["time"], 30000);
    Json top = s->call("event/top", {{"eventUniqueId", daily["uniqueId"]}});
    ASSERT_EQ(top["highscores"].size(), 2u);
    EXPECT_EQ(top["highscores"][0]["drivername"], "Mira");
    EXPECT_EQ(top["highscores"][0]["levelId"], "Event-" + daily["uniqueId"].get<std::string>() +
                                                   "-" + daily["levelId"].get<std::string>());
    Json ride = s->call("event/highscore", {{"eventUniqueId", daily["uniqueId"]},
                                            {"driverPublicUniqueId", miraPublic}});
    EXPECT_EQ(ride["highscore"]["time"], 25000);
    EXPECT_FALSE(ride["highscore"]["steps"].get<std::string>().empty());
    // A teleporting ride gets no rank and stays out of the top list.
    std::string otto = s->newDriver("Otto");
    // Rank 0 stands for no rank. With 10 s this ride would be first if it counted, so the
    // unchanged size of the top list below shows that it does not.
    EXPECT_EQ(eventUpload(*s, otto, daily, 10.0, {.teleportAt = 4.0})["rank"], 0);
    EXPECT_EQ(s->call("event/top", {{"eventUniqueId", daily["uniqueId"]}})["highscores"].size(),
              2u);
    EXPECT_EQ(
        s->call("event/rank", {{"eventUniqueId", "d19990101"}, {"driverUniqueId", kai}})["error"],
        "unknownEvent");
    // Changes only the level in a copy of a running event. The ride must be refused because it was
    // not driven on the level of that event, even though the event id is valid.
    Json wrongLevel = daily;
    wrongLevel["levelId"] = "Level-3-3";
    EXPECT_EQ(eventUpload(*s, kai, wrongLevel, 29.0)["error"], "invalidField");
}

// Winners exist only once an event is over. Before that, confirming is an error and the list of
// unconfirmed winners is empty, although both rides are already stored.
TEST_P(Events, AfterTheEndUploadsAreRefusedAndWinnersConfirmOnce) {
    auto s = makeService();
    Json daily = s->call("events", {})["events"][0];
    std::string kai = s->newDriver("Kai");
    std::string mira = s->newDriver("Mira");
    eventUpload(*s, kai, daily, 30.0);
    eventUpload(*s, mira, daily, 31.0);
    EXPECT_EQ(s->call("event/winner/confirm",
                      {{"eventUniqueId", daily["uniqueId"]}, {"driverUniqueId", kai}})["error"],
              "eventNotFinished");
    EXPECT_TRUE(s->call("event/winners/unconfirmed", {})["winningHighscores"].empty());

    // Moves from 10:00 to exactly midnight, 14 hours later. The end belongs to the next slot: at
    // that very instant uploads are refused, expiresInSec is 0, and the event has moved from index
    // 0 to index 2.
    s->clock.advance(14 * 3600 * 1000);  // midnight: the daily event is over
    EXPECT_EQ(eventUpload(*s, kai, daily, 20.0)["error"], "eventNotActive");
    Json list = s->call("events", {});
    EXPECT_EQ(list["events"][2]["uniqueId"], daily["uniqueId"]);  // now the finished daily
    EXPECT_EQ(list["events"][2]["expiresInSec"], 0);

    // Kai's time must still be 30000, which shows that the refused 20 s upload left no trace. The
    // check on the dump makes sure this public list does not contain his secret id.
    Json winners = s->call("event/winners/unconfirmed", {})["winningHighscores"];
    ASSERT_EQ(winners.size(), 2u);
    EXPECT_EQ(winners[0]["driverName"], "Kai");
    EXPECT_EQ(winners[0]["rank"], 1);
    EXPECT_EQ(winners[0]["eventType"], "daily");
    EXPECT_EQ(winners[0]["time"], 30000);
    EXPECT_FALSE(winners.dump().find(kai) != std::string::npos);

    Json confirmed = s->call("event/winner/confirm",
                             {{"eventUniqueId", daily["uniqueId"]}, {"driverUniqueId", kai}});
    EXPECT_EQ(confirmed["rank"], 1);
    EXPECT_EQ(confirmed["eventPrize"], "default");
    EXPECT_EQ(s->call("event/winner/confirm",
                      {{"eventUniqueId", daily["uniqueId"]}, {"driverUniqueId", kai}})["error"],
              "alreadyConfirmed");
    // Otto never rode in the event, so he is no winner. The list read after this has lost Kai, who
    // has confirmed, and still holds Mira, so confirming affects one driver and not the whole
    // event.
    std::string otto = s->newDriver("Otto");
    EXPECT_EQ(s->call("event/winner/confirm",
                      {{"eventUniqueId", daily["uniqueId"]}, {"driverUniqueId", otto}})["error"],
              "notAWinner");
    winners = s->call("event/winners/unconfirmed", {})["winningHighscores"];
    ASSERT_EQ(winners.size(), 1u);
    EXPECT_EQ(winners[0]["driverName"], "Mira");
}

// Covers the parts that deal with people instead of rides: support requests, the newsletter and
// the versions reply.
class Desk : public EngineTest {};

TEST_P(Desk, SupportRequestsGetARepairedSaveThroughTheOperator) {
    auto s = makeService();
    Fields request = {{"email", "kai@example.org"},
                      {"details", "My progress is gone after update"},
                      {"device", "Pixel 7"},
                      {"saveGame", "eyJhIjoxfQ=="},
                      {"osVersion", "Android 14"}};
    Json created = s->call("support/request/new", request);
    std::string id = created["supportRequestId"];
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find("vq2"), std::string::npos);
    // A request without a repaired save answers with the same code as an id that does not exist,
    // so a client cannot tell the two apart from the reply.
    EXPECT_EQ(s->call("support/request/fix/get", {{"supportRequestId", id}})["error"],
              "invalidSupportRequestId");
    EXPECT_EQ(s->call("support/request/fix/get", {{"supportRequestId", "nonsense"}})["error"],
              "invalidSupportRequestId");

    EXPECT_THROW(s->api->attachFixedSave(std::string(32, 'a'), "eyJhIjoyfQ=="),
                 Trelvex::Service::ApiException);
    // Text that is neither encoded data nor JSON must be refused at the desk, before it can reach
    // the game as a save.
    EXPECT_THROW(s->api->attachFixedSave(id, "not a save !!"), Trelvex::Service::ApiException);
    // The operator may paste the id with "vq2" in front and the save with a trailing newline. Both
    // have to be removed, as the player then asks with the bare id and must get the save without
    // the line break.
    s->api->attachFixedSave("vq2" + id, "eyJhIjoyfQ==\n");
    EXPECT_EQ(s->call("support/request/fix/get", {{"supportRequestId", id}})["saveGame"],
              "eyJhIjoyfQ==");
    // Attaching again replaces the earlier repair, so the player receives the latest one.
    s->api->attachFixedSave(id, "{\"a\":3}");  // the repaired JSON itself is encoded for the game
    EXPECT_EQ(s->call("support/request/fix/get", {{"supportRequestId", id}})["saveGame"],
              "eyJhIjozfQ==");

    Fields badMail = request;
    badMail["email"] = "kai";
    EXPECT_EQ(s->call("support/request/new", badMail)["error"], "invalidEmail");
    Fields badSave = request;
    badSave["saveGame"] = "***";
    EXPECT_EQ(s->call("support/request/new", badSave)["error"], "invalidField");
}

TEST_P(Desk, NewsletterStoresAnAddressOnceAndVersionsAnswer) {
    auto s = makeService();
    Json first =
        s->call("newsletter/new", {{"email", "Kai@Example.org"}, {"source", "Google Play Store"}});
    Json again =
        s->call("newsletter/new", {{"email", "kai@example.org"}, {"source", "Google Play Store"}});
    // The address differs only in case, so the second call must return the registration of the
    // first and not create another.
    EXPECT_EQ(first["newsletterRegistrationId"], again["newsletterRegistrationId"]);
    EXPECT_EQ(s->call("newsletter/new", {{"email", "no address"}, {"source", "x"}})["error"],
              "invalidEmail");
    Json versions = s->call("versions", {});
    EXPECT_EQ(versions["androidVersion"], "1.5.0");
    EXPECT_TRUE(versions.contains("tizenVersion"));
    EXPECT_EQ(s->call("ping", {})["ping"], true);
}

class Limits : public EngineTest {};

TEST_P(Limits, RatesPerAddressPerDriverAndForSupportLookups) {
    ServiceConfig config = testConfig(folder.path);
    // Each pair is a rate per second and a burst. The numbers are small enough to use up within a
    // few calls, and they differ so that each refusal below can be traced to one limit.
    config.perIp = {1, 5};
    config.perDriverUpload = {0.5, 2};
    config.supportLookup = {0.01, 2};
    auto s = makeService(config);
    int status = 0;
    // Each call overwrites status, so after the loop it belongs to the fifth ping, the last one
    // the burst of 5 allows. The sixth must fail, and a second later one more is earned at 1 per
    // second.
    for (int i = 0; i < 5; ++i) s->call("ping", {}, &status, "10.0.0.9");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(s->call("ping", {}, &status, "10.0.0.9")["error"], "tooManyRequests");
    EXPECT_EQ(status, 429);
    s->call("ping", {}, &status, "10.0.0.10");  // another address has its own budget
    EXPECT_EQ(status, 200);
    s->clock.advance(1000);
    s->call("ping", {}, &status, "10.0.0.9");
    EXPECT_EQ(status, 200);

    std::string kai = s->newDriver("Kai");  // from 10.0.0.1
    s->upload(kai, "Level-1-4", 40.0);
    s->upload(kai, "Level-1-4", 39.0);
    // One creation and three uploads are four calls, below the burst of 5 for an address, so this
    // refusal comes from the driver's own limit of 2. At 0.5 per second the 2000 ms below refill
    // exactly one upload.
    EXPECT_EQ(s->upload(kai, "Level-1-4", 38.0)["error"], "tooManyRequests");
    s->clock.advance(2000);
    EXPECT_FALSE(s->upload(kai, "Level-1-4", 38.0).contains("error"));

    for (int i = 0; i < 2; ++i)
        s->call("support/request/fix/get", {{"supportRequestId", std::string(32, 'a')}}, &status,
                "10.0.0.20");
    // The third lookup is refused although the address could still make two more calls, so this
    // endpoint has a stricter budget of its own. It counts lookups of an id that does not exist
    // too, which slows down trying out ids.
    EXPECT_EQ(s->call("support/request/fix/get", {{"supportRequestId", std::string(32, 'a')}},
                      &status, "10.0.0.20")["error"],
              "tooManyRequests");
}

TEST_P(Limits, NoReplyCarriesAnotherDriversPrivateId) {
    auto s = makeService();
    std::string kai = s->newDriver("Kai");
    std::string mira = s->newDriver("Mira");
    s->upload(kai, "Level-1-4", 40.0);
    s->upload(mira, "Level-1-4", 39.0);
    s->call("driver/friend/add", {{"driverUniqueId", mira}, {"friendDrivername", "Kai"}});
    s->call("group/new", {{"uniqueDriverId", kai}, {"groupname", "Crew"}, {"password", "pass1"}});
    s->call("group/join", {{"driverUniqueId", mira}, {"groupname", "Crew"}, {"password", "pass1"}});
    Json daily = s->call("events", {})["events"][0];
    // Collects the text of all replies and searches it once for both secrets. An endpoint added to
    // the list is covered without further checks; the setup above makes sure friends, groups and
    // rides have something to show.
    std::string everything;
    for (const auto& [path, fields] : std::vector<std::pair<std::string, Fields>>{
             {"global/highscores",
              {{"levelId", "Level-1-4"}, {"withSteps", "true"}, {"type", "time"}}},
             {"global/highscores", {{"withSteps", "true"}, {"type", "time"}}},
             {"competition/highscores",
              {{"value", "50.0"},
               {"type", "time"},
               {"levelId", "Level-1-4"},
               {"withSteps", "true"}}},
             {"driver/highscore",
              {{"drivername", "Kai"}, {"levelId", "Level-1-4"}, {"type", "time"}}},
             {"driver/find", {{"drivername", "Kai"}}},
             {"driver/friends", {{"driverUniqueId", mira}}},
             {"driver/friends/highscores",
              {{"driverUniqueId", mira},
               {"levelId", "Level-1-4"},
               {"withSteps", "true"},
               {"type", "time"}}},
             {"driver/groups", {{"driverUniqueId", mira}}},
             {"group/highscores",
              {{"groupname", "Crew"},
               {"levelId", "Level-1-4"},
               {"withSteps", "true"},
               {"type", "time"}}},
             {"event/top", {{"eventUniqueId", daily["uniqueId"]}}},
             {"event/winners/unconfirmed", {}},
         }) {
        everything += s->call(path, fields).dump();
    }
    EXPECT_EQ(everything.find(kai), std::string::npos);
    EXPECT_EQ(everything.find(mira), std::string::npos);
    // Guards the two checks above: if the requests had all failed, the text would hold no secrets
    // either and the test would pass without having looked at anything.
    EXPECT_NE(everything.find("Kai"), std::string::npos);  // the replies did list Kai
}

// Values are std::string, so comparing GetParam() with "postgres" compares text. A new suite needs
// its own instantiation line below, since a TEST_P suite without one runs none of its tests.
const auto kEngines = ::testing::Values(std::string("sqlite"), std::string("postgres"));
INSTANTIATE_TEST_SUITE_P(Storage, Drivers, kEngines, engineName);
INSTANTIATE_TEST_SUITE_P(Storage, Highscores, kEngines, engineName);
INSTANTIATE_TEST_SUITE_P(Storage, Events, kEngines, engineName);
INSTANTIATE_TEST_SUITE_P(Storage, Desk, kEngines, engineName);
INSTANTIATE_TEST_SUITE_P(Storage, Limits, kEngines, engineName);

TEST(EventSchedule, SlotsAreUtcDaysAndMondayWeeks) {
    // Needs no service or database, as the slots follow from the time alone. The two starts are
    // 172800000 ms apart, the two days from Monday the 21st to Wednesday the 23rd.
    Trelvex::Service::EventSchedule schedule({}, "seed");
    auto events = schedule.around(kNow);
    EXPECT_EQ(events[0].startsMs, 1797984000000);  // 2026-12-23 00:00 UTC
    EXPECT_EQ(events[1].startsMs, 1797811200000);  // Monday 2026-12-21
    EXPECT_EQ(events[1].endsMs - events[1].startsMs, 7 * 86400000LL);
    // Index 3 is the previous week, whose id carries its Monday, seven days before the 21st.
    EXPECT_EQ(events[3].id, "w20261214");
    // The same slot always gets the same level; the seed changes the draw.
    EXPECT_EQ(schedule.around(kNow)[0].levelId, events[0].levelId);
    // The start of the epoch and a leap day pin the date arithmetic. 2000 is divisible by 400 and
    // so has a February 29, which a rule that skips all century years would turn into March 1.
    EXPECT_EQ(Trelvex::Service::utcDateText(0), "19700101");
    EXPECT_EQ(Trelvex::Service::utcDateText(951782400000), "20000229");
}

}  // namespace
