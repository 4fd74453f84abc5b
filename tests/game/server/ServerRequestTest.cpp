/*
 * Covers the sending side of the server client: numbering, common body members, parameter checks,
 * value formatting and the frame in which callbacks run. A request first checks its parameter
 * pack; a bad pack calls back at once and nothing is sent, while a good one posts a compact JSON
 * body and calls back when completions are drained. The tests read the recorded bodies from the
 * loopback service, and the last one calls the formatting helpers directly.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "game/core/Config.h"
#include "game/server/Server.h"
#include "tests/game/server/ServiceFixture.h"

namespace {

using namespace Trelvex::Server;
using servertest::Answer;
using servertest::Reply;
using namespace std::chrono_literals;

class ServerRequests : public servertest::ServiceFixture {};

TEST_F(ServerRequests, IdsCountUpAcrossEndpointsAndEveryBodyStartsWithTheCommonFields) {
    Answer a, b, c;
    auto ping = server().Ping(a.callback());
    auto events = server().Events(b.callback());
    auto find = server().DriverFind("someone", c.callback());
    // The ids start at 1 and come from one counter per server, shared by different request types.
    EXPECT_EQ(ping->ID, 1);
    EXPECT_EQ(events->ID, 2);
    EXPECT_EQ(find->ID, 3);
    EXPECT_EQ(ping->Type, RequestType::GET);
    EXPECT_EQ(ping->State, RequestState::LOADING);
    drain();
    EXPECT_EQ(a.calls + b.calls + c.calls, 3);

    const auto seen = service_.seen();
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& request : seen) {
        const auto body = nlohmann::ordered_json::parse(request.body);
        // dump() without an indent writes no spaces, so equality shows the sent text had none. The
        // ordered type matters here: sorted members would give another text.
        EXPECT_EQ(request.body, body.dump()) << "bodies are compact";
        const auto names = keys(body);
        ASSERT_GE(names.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
                  (std::vector<std::string>{"version", "key", "gameVersion"}));
        EXPECT_EQ(body["version"], "1.*");
        EXPECT_EQ(body["key"], servertest::kApiKey);
        EXPECT_EQ(body["gameVersion"], std::string(Trelvex::Config::VERSION()));
        // Even numbers and flags travel as JSON strings, as in \"10\" or \"true\".
        for (const auto& [name, value] : body.items()) {
            EXPECT_TRUE(value.is_string()) << name;
        }
    }
}

TEST_F(ServerRequests, MalformedPacksCallBackBeforeSendReturnsAndSendNothing) {
    // The requests built by hand use this client, so its pending count can show at the end that
    // none of them was handed to the transport.
    engine::HttpClient http;
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Request>()> make;
        ParameterPack pack;
    };
    // Makes a fresh request for each case. The ids 7 and 8 are given by hand, because these
    // requests bypass the facade and its counter.
    auto changeName = [] {
        return std::make_shared<RequestDriverChangeName>(7, "http://127.0.0.1:1/api/", "key",
                                                         Server::VERSION);
    };
    auto eventHighscoreNew = [] {
        return std::make_shared<RequestEventHighscoreNew>(8, "http://127.0.0.1:1/api/", "key",
                                                          Server::VERSION);
    };
    // A pack must match its request in kind, count and content. The name change takes exactly two
    // non-empty strings; the event score takes six values with a float in fourth place, so the
    // text \"12\" is refused there and not converted. A monostate stands for an absent value.
    const std::vector<Case> cases = {
        {"one string for two", changeName, StringPack{"id"}},
        {"three strings for two", changeName, StringPack{"id", "name", "extra"}},
        {"an empty string", changeName, StringPack{"id", ""}},
        {"an absent string", changeName, StringPack{"id", std::nullopt}},
        {"values instead of strings", changeName, ValuePack{std::string("id"), std::string("n")}},
        {"five values for six", eventHighscoreNew,
         ValuePack{std::string("e"), std::string("d"), std::string("l"), 1.0f, std::string("1")}},
        {"a text where seconds belong", eventHighscoreNew,
         ValuePack{std::string("e"), std::string("d"), std::string("l"), std::string("12"),
                   std::string("1"), StepList{}}},
        {"an absent required string", eventHighscoreNew,
         ValuePack{std::string("e"), std::monostate{}, std::string("l"), 1.0f, std::string("1"),
                   StepList{}}},
    };
    for (const Case& c : cases) {
        auto request = c.make();
        // The client and clock are set before Send, as the facade is not there to do it.
        request->attach(http, clock_);
        Answer answer;
        request->Send(c.pack, answer.callback());
        // No drain comes before this check: the callback must already have run when Send returns.
        EXPECT_EQ(answer.calls, 1) << c.what;
        EXPECT_EQ(answer.state, RequestState::ERROR) << c.what;
        EXPECT_EQ(request->Error, RequestError::INVALID_PARAMETERS) << c.what;
        EXPECT_EQ(answer.error.value_or(""), "INVALID_PARAMETERS") << c.what;
        EXPECT_EQ(answer.message.value_or(""),
                  "The given parameters are invalid (could not be prepared for transmission).");
        // The three are version, key and gameVersion. Parameters may be added only after the whole
        // pack has passed, so a good first value followed by a bad second one leaves no trace.
        EXPECT_EQ(request->Parameters.size(), 3u) << c.what << ": a failed check adds nothing";
    }

    // The same through the facade: a support request with an empty device text.
    Answer support;
    // Shows that the facade reports the refusal in the same way and does not keep the request
    // among its pending ones.
    auto request = server().SupportRequestNew("me@example.com", "details", "", "c2F2ZQ==", "1.0",
                                              "os", support.callback());
    EXPECT_EQ(support.calls, 1);
    EXPECT_EQ(support.error.value_or(""), "INVALID_PARAMETERS");
    EXPECT_EQ(http.pending(), 0u);
    EXPECT_EQ(server().pendingRequests(), 0u);
    EXPECT_TRUE(service_.seen().empty());
}

TEST_F(ServerRequests, ValuesAreTrimmedFormattedAndLeftOutWhenAbsent) {
    // The optional arguments differ from the checks above: an absent level, limit or driver name
    // is allowed here and leaves its member out of the body.
    server().GlobalHighscores(std::nullopt, std::nullopt, false, "time", nullptr);
    server().GlobalHighscores("  Level-1-2 \t", 10, true, "time", nullptr);
    server().CompetitionHighscores(12.0f, "time", "Level-2-14", false, nullptr);
    // The driver id has blanks around it and the step holds fractions and a set flag, which the
    // checks on this body follow through to the wire.
    server().EventHighscoreNew(
        "ev1", " drv ", "Event-ev1-Level-1-3", 47.125f, "3",
        StepList{Trelvex::RecordingStep(0.2f, 0.062f, -1.5f, 359.999f, true)}, nullptr);
    server().DriverNew(std::nullopt, true, nullptr);
    server().DriverNew(" Rider ", true, nullptr);
    drain();
    const auto seen = bodies();
    ASSERT_EQ(seen.size(), 6u);

    // Requests go out in parallel; find each by a member only it has.
    auto find = [&](auto pred) {
        // A missing body is reported as a failure but the test carries on with a null value. The
        // predicates must each fit one body, since the first match wins.
        for (const auto& body : seen) {
            if (pred(body)) {
                return body;
            }
        }
        ADD_FAILURE() << "body not found";
        return nlohmann::ordered_json();
    };
    // The flag withSteps is part of the condition because the two driver/new bodies also lack a
    // limit and a level.
    const auto bestOfEachLevel = find([](const auto& b) {
        return !b.contains("limit") && !b.contains("levelId") && b.contains("withSteps");
    });
    EXPECT_EQ(keys(bestOfEachLevel),
              (std::vector<std::string>{"version", "key", "gameVersion", "withSteps", "type"}));
    EXPECT_EQ(bestOfEachLevel["withSteps"], "false");

    const auto global = find([](const auto& b) { return b.contains("limit"); });
    EXPECT_EQ(global["levelId"], "Level-1-2");
    EXPECT_EQ(global["limit"], "10");
    EXPECT_EQ(global["withSteps"], "true");

    EXPECT_EQ(find([](const auto& b) { return b.contains("value"); })["value"], "12.0");

    const auto event = find([](const auto& b) { return b.contains("eventUniqueId"); });
    EXPECT_EQ(event["time"], "47.125");
    EXPECT_EQ(event["driverUniqueId"], "drv");
    const auto steps = Request::Base64Decode(event["steps"].get<std::string>());
    ASSERT_TRUE(steps.has_value());
    // The steps travel as base64 text around a compact JSON list. The float 0.2f appears as 0.2,
    // without the digits a plain widening to double would show, and the set flag becomes 1.
    EXPECT_EQ(*steps, R"([{"t":0.2,"x":0.062,"y":-1.5,"r":359.999,"b":1}])");

    const auto anonymous =
        find([](const auto& b) { return b.contains("force") && !b.contains("drivername"); });
    EXPECT_EQ(keys(anonymous),
              (std::vector<std::string>{"version", "key", "gameVersion", "force"}));
    EXPECT_EQ(anonymous["force"], "true");
    // The anonymous request left the member out, so the one body that has it comes from \" Rider
    // \", trimmed at both ends.
    EXPECT_EQ(find([](const auto& b) { return b.contains("drivername"); })["drivername"], "Rider");
}

TEST_F(ServerRequests, CallbacksRunAtTheStartOfAFrame) {
    engine::World world;
    engine::FrameLoop loop(world);
    loop.setPollSdlEvents(false);
    world.time().setFixedFrameLength(1.0 / 60.0);
    // From here on the loop drains this server, so the test never calls drain() and the callback
    // can run only from within runFrame().
    const engine::HookId hook = server().drainEachFrame(loop);
    reply("ping", {200, R"({"ping":true})"});
    // A value no frame can have, used as the sign that the callback has not run yet.
    int64_t frameAtCallback = -1;
    server().Ping([&](Request&, Response& response) {
        EXPECT_TRUE(response.dataAs<PingData>()->ping);
        frameAtCallback = world.time().frameCount();
    });
    ASSERT_TRUE(
        testsupport::pollUntil([&] { loop.runFrame(); }, [&] { return frameAtCallback >= 0; }));
    EXPECT_GE(frameAtCallback, 0);
    EXPECT_EQ(server().pendingRequests(), 0u);
    // The hook refers to the fixture's server while the loop is local to this test; removal must
    // report that the hook was still registered.
    EXPECT_TRUE(loop.removeFrameStartHook(hook));
}

TEST(RequestFormatters, ServiceNumberTextsAndBase64) {
    struct FloatCase {
        float value;
        const char* text;
    };
    // The rows show two limits at work. At most seven significant digits are kept, so 123456789
    // becomes 123456800.0, and at most seven decimals, so 0.00012345678 becomes 0.0001235 and
    // 0.00000001 becomes 0.0. Whole numbers keep one decimal, and no exponent is written.
    for (const FloatCase& c :
         {FloatCase{12.0f, "12.0"}, FloatCase{47.125f, "47.125"}, FloatCase{63.25f, "63.25"},
          FloatCase{0.1f, "0.1"}, FloatCase{0.0f, "0.0"}, FloatCase{-3.5f, "-3.5"},
          FloatCase{59.999f, "59.999"}, FloatCase{1.23456789f, "1.234568"},
          FloatCase{0.00012345678f, "0.0001235"}, FloatCase{0.00000001f, "0.0"},
          FloatCase{9.9999999f, "10.0"}, FloatCase{123456789.0f, "123456800.0"}}) {
        EXPECT_EQ(Request::floatAsString(c.value).value_or("none"), c.text) << c.value;
    }
    EXPECT_EQ(Request::doubleAsString(0.1).value_or(""), "0.1");
    EXPECT_EQ(Request::doubleAsString(47.125).value_or(""), "47.125");
    // Doubles keep more digits than floats: a third is written with fifteen of them.
    EXPECT_EQ(Request::doubleAsString(1.0 / 3.0).value_or(""), "0.333333333333333");
    EXPECT_EQ(Request::doubleAsString(12.0).value_or(""), "12.0");

    // The second argument is the default and counts only when the first is absent. With neither,
    // the result is empty, and a given false is not replaced by a default of true.
    EXPECT_EQ(Request::intAsString(std::nullopt, 5).value_or(""), "5");
    EXPECT_EQ(Request::intAsString(-42).value_or(""), "-42");
    EXPECT_FALSE(Request::intAsString(std::nullopt).has_value());
    EXPECT_EQ(Request::boolAsString(false, true).value_or(""), "false");
    EXPECT_EQ(Request::boolAsString(std::nullopt, true).value_or(""), "true");
    EXPECT_FALSE(Request::floatAsString(std::nullopt).has_value());

    // Bytes above 127 in UTF-8, to show that the encoding works on raw bytes and survives the
    // round trip.
    const std::string text = "Fahrer \xc3\xbc\xe2\x82\xac";
    EXPECT_EQ(Request::Base64Decode(Request::Base64Encode(text)).value_or(""), text);
    // Two bytes fill three characters, so one = pads the group of four.
    EXPECT_EQ(Request::Base64Encode("ab"), "YWI=");
    // The blank and the exclamation mark are outside the base64 alphabet; decoding gives no value
    // instead of a partial text.
    EXPECT_FALSE(Request::Base64Decode("not base64!").has_value());
}

}  // namespace
