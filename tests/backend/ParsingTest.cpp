// Request bodies and ride steps as they arrive from outside: every bad shape is refused with a
// code, none crashes, and every good one reads back exactly.
#include <gtest/gtest.h>

#include "backend/src/service/Catalogue.h"
#include "backend/src/service/Errors.h"
#include "backend/src/service/RequestParser.h"
#include "backend/src/service/Rides.h"
#include "backend/src/service/Text.h"
#include "engine/platform/Encoding.h"
#include "tests/backend/ServiceFixture.h"

namespace {

using namespace Trelvex::Service;

// Turns a parse into text that a table can compare: "ok" when parseRequest returns, otherwise the
// code of the ApiException. An exception of another type is not caught here and fails the test.
// The result of findEndpoint is dereferenced unchecked, so path must name an existing endpoint.
std::string codeOf(const std::string& path, const std::string& text) {
    RequestRules rules{ServiceTest::kKey, "1"};
    try {
        parseRequest(*findEndpoint(path), text, rules);
        return "ok";
    } catch (const ApiException& refused) {
        return refused.error().code;
    }
}

TEST(RequestParser, HostileBodiesAreRefusedWithTheirCode) {
    // Kept without braces so that a case can wrap it in an object, put it in an array, append
    // members or leave the object open.
    const std::string common =
        R"("version":"1.*","key":"testkey0000000000001","gameVersion":"0.1.0")";
    struct Case {
        const char* path;
        std::string body;
        // Compared with a std::string in the loop below, so the text of the codes is matched and
        // not their addresses.
        const char* code;
    } cases[] = {
        {"ping", "{" + common + "}", "ok"},
        {"ping", "", ErrorCode::MalformedRequest},
        {"ping", "not json", ErrorCode::MalformedRequest},
        {"ping", "[" + common + "]", ErrorCode::MalformedRequest},
        {"ping", "{" + common + ",\"x\":{\"y\":\"z\"}}", ErrorCode::MalformedRequest},
        {"ping", "{" + common + ",\"x\":[1]}", ErrorCode::MalformedRequest},
        {"ping", "{" + common + ",\"x\":12}", ErrorCode::MalformedRequest},
        {"ping", "{" + common + ",\"x\":null}", ErrorCode::MalformedRequest},
        {"ping", "{" + common + "} trailing", ErrorCode::MalformedRequest},
        {"ping", "{" + common, ErrorCode::MalformedRequest},
        {"ping", "{\"version\":\"1.*\",\"key\":\"\xff\xfe\",\"gameVersion\":\"1\"}",
         ErrorCode::MalformedRequest},
        {"ping", std::string(100000, '['), ErrorCode::MalformedRequest},
        {"ping", R"({"version":"1.*","gameVersion":"0.1.0"})", ErrorCode::InvalidApiKey},
        {"ping", R"({"version":"1.*","key":"wrongkey000000000001","gameVersion":"0.1.0"})",
         ErrorCode::InvalidApiKey},
        {"ping", R"({"version":"2.*","key":"testkey0000000000001","gameVersion":"0.1.0"})",
         ErrorCode::InvalidVersion},
        {"ping", R"({"version":"1.*","key":"testkey0000000000001"})", ErrorCode::MissingField},
        {"ping", "{" + common + ",\"drivername\":\"Kai\"}", ErrorCode::UnknownField},
        {"driver/find", "{" + common + "}", ErrorCode::MissingField},
        {"driver/find", "{" + common + ",\"drivername\":\"Kai\"}", "ok"},
        {"driver/new", "{" + common + "}", "ok"},
        {"driver/new", "{" + common + ",\"force\":\"true\"}", "ok"},
        {"global/highscores", "{" + common + ",\"withSteps\":\"false\",\"type\":\"time\"}", "ok"},
        {"global/highscores", "{" + common + ",\"withSteps\":\"false\"}", ErrorCode::MissingField},
    };
    // The message shows at most 120 characters of the body, because one case is 100000 brackets
    // long.
    for (const auto& c : cases) {
        EXPECT_EQ(codeOf(c.path, c.body), c.code) << c.path << " " << c.body.substr(0, 120);
    }
}

TEST(RequestParser, MembersAreTrimmedAndKeptVerbatim) {
    RequestRules rules{ServiceTest::kKey, "1"};
    // Two spaces on each side must go, while the quote, semicolon and dashes inside must stay.
    // ServiceTest::body escapes the double quote when it writes the JSON, so the parser also has
    // to undo that escape.
    std::string name = "  Ro'bert\"); DROP TABLE drivers;-- \u00e9\u6f22  ";
    auto fields = parseRequest(*findEndpoint("driver/find"),
                               ServiceTest::body({{"drivername", name}}), rules);
    EXPECT_EQ(fields.get("drivername"), "Ro'bert\"); DROP TABLE drivers;-- \u00e9\u6f22");
}

// Encodes raw text instead of building steps, so a test can send lists that stepsText would not
// produce, such as a repeated member.
std::string encodeSteps(const std::string& json) {
    return engine::base64Encode(json);
}

TEST(RideSteps, OnlyTheGamesStepListDecodes) {
    // The second argument is the largest number of steps accepted; 100 leaves ample room for the
    // two here.
    auto good = decodeSteps(
        encodeSteps(
            R"([{"t":0.2,"x":1.5,"y":-2,"r":359.5,"b":1},{"t":0.4,"x":2,"y":-2,"r":0,"b":0}])"),
        100);
    ASSERT_TRUE(good);
    ASSERT_EQ(good->size(), 2u);
    EXPECT_DOUBLE_EQ((*good)[0].r, 359.5);
    EXPECT_EQ((*good)[0].b, 1);

    // The rows cover a bare object, a missing r, b outside 0 and 1, an unknown member, a repeated
    // t, text for a number, a nested array, a nested object, and 1e999, which is beyond the range
    // of a double.
    const char* bad[] = {
        R"({"t":1})",
        R"([{"t":0.2,"x":1,"y":2}])",
        R"([{"t":0.2,"x":1,"y":2,"r":3,"b":2}])",
        R"([{"t":0.2,"x":1,"y":2,"r":3,"q":0}])",
        R"([{"t":0.2,"t":0.3,"x":1,"y":2,"r":3}])",
        R"([{"t":"0.2","x":1,"y":2,"r":3}])",
        R"([[{"t":0.2,"x":1,"y":2,"r":3}]])",
        R"([{"t":0.2,"x":{"a":1},"y":2,"r":3}])",
        R"([{"t":1e999,"x":1,"y":2,"r":3}])",
    };
    for (const char* text : bad) EXPECT_FALSE(decodeSteps(encodeSteps(text), 100)) << text;
    EXPECT_FALSE(decodeSteps("not base64!", 100));
    // Builds 11 steps, with a comma before each but the first, and decodes them against a limit of
    // 10: one too many.
    std::string many = "[";
    for (int i = 0; i < 11; ++i) many += std::string(i ? "," : "") + R"({"t":1,"x":1,"y":1,"r":1})";
    EXPECT_FALSE(decodeSteps(encodeSteps(many + "]"), 10));
}

TEST(RideChecks, ImplausibleRidesAreTold) {
    RideLimits limits;
    // Cases give only time and position; r and b are filled with 0. A plain ride moves 3 units in
    // 0.2 s, which is 15 units/s.
    auto steps = [](std::vector<std::array<double, 3>> txy) {
        std::vector<RideStep> out;
        for (auto [t, x, y] : txy) out.push_back({t, x, y, 0, 0});
        return out;
    };
    // Times in steps are seconds and timeMs is milliseconds, so a last step at 0.601 against 600
    // is 1 ms off and must still pass, while 0.4 against 30000 must not. The teleport covers 300
    // units in 0.2 s, or 1500 units/s. The repeated time keeps the same position, so no jump in
    // distance gives it away.
    struct Case {
        const char* what;
        std::vector<RideStep> steps;
        int64_t timeMs;
        bool known;
        bool plausible;
    } cases[] = {
        {"plain ride", steps({{0.2, 0, 0}, {0.4, 3, 0}, {0.6, 6, 1}}), 600, true, true},
        {"rounded last step", steps({{0.2, 0, 0}, {0.4, 3, 0}, {0.601, 6, 1}}), 600, true, true},
        {"unknown level", steps({{0.2, 0, 0}, {0.4, 3, 0}}), 400, false, false},
        {"teleport", steps({{0.2, 0, 0}, {0.4, 300, 0}, {0.6, 303, 0}}), 600, true, false},
        {"time order", steps({{0.2, 0, 0}, {0.6, 3, 0}, {0.4, 6, 0}}), 600, true, false},
        {"repeated time", steps({{0.2, 0, 0}, {0.2, 0, 0}, {0.4, 1, 0}}), 400, true, false},
        {"gap", steps({{0.2, 0, 0}, {5.0, 3, 0}}), 5000, true, false},
        {"late start", steps({{3.0, 0, 0}, {3.2, 3, 0}}), 3200, true, false},
        {"time does not match steps", steps({{0.2, 0, 0}, {0.4, 3, 0}}), 30000, true, false},
        {"no steps", {}, 1000, true, false},
    };
    // Only the verdict is compared, not the reason for it; what names the row that failed.
    for (const auto& c : cases) {
        EXPECT_EQ(checkRide(c.steps, c.timeMs, c.known, limits).plausible, c.plausible) << c.what;
    }
}

TEST(TextRules, SecondsNamesAndLevels) {
    EXPECT_EQ(parseSecondsAsMillis("12.0"), 12000);
    EXPECT_EQ(parseSecondsAsMillis("47.125"), 47125);
    // Digits after the third must not raise the result: 47.1254999 s is 47125.4999 ms and reads as
    // 47125.
    EXPECT_EQ(parseSecondsAsMillis("47.1254999"), 47125);
    EXPECT_EQ(parseSecondsAsMillis("33"), 33000);
    // Several of these, such as "nan", "inf", "1e3" and " 1", are accepted by strtod, so a parser
    // that merely passes the text on to it would fail here.
    for (const char* bad : {"", "-1.0", "1e3", "nan", "inf", "1.2.3", ".5", "5.", "1,5", " 1"}) {
        EXPECT_FALSE(parseSecondsAsMillis(bad)) << bad;
    }
    EXPECT_TRUE(looksLikeEmail("kai@example.org"));
    EXPECT_FALSE(looksLikeEmail("kai@example"));
    EXPECT_FALSE(looksLikeEmail("kai example@x.org"));
    EXPECT_EQ(foldCase("KaI\u00c9"), "kai\u00c9");
    EXPECT_TRUE(isCatalogueLevel("Level-3-30"));
    EXPECT_TRUE(isCatalogueLevel("CrazyLevel-2-5"));
    // Level-3-31 and CrazyLevel-2-6 lie one past the last accepted numbers above. A leading zero,
    // an event prefix and a missing part are refused too, so an id has a single spelling.
    for (const char* bad : {"Level-3-31", "Level-4-1", "CrazyLevel-2-6", "Level-01-1",
                            "Event-d1-Level-1-1", "Level-1"}) {
        EXPECT_FALSE(isCatalogueLevel(bad)) << bad;
    }
    // An exact count, so adding or removing a catalogue level means changing this number as well.
    EXPECT_EQ(catalogueLevelIds().size(), 105u);
    EXPECT_EQ(threeStarMillis("Level-1-11"), 33700);
}

}  // namespace
