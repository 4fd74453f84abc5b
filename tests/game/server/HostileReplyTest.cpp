// Replies written to hurt the game: texts far longer than the service allows, with controls,
// direction overrides and invisible characters, ids that are no ids, and failed bodies large
// enough to flood the log. What the client keeps and logs stays short and plain.
#include <gtest/gtest.h>

#include "common/SafeText.h"
#include "engine/platform/Log.h"
#include "game/server/Server.h"
#include "tests/game/server/ServiceFixture.h"

namespace {

using namespace Trelvex::Server;
using servertest::Answer;
using servertest::Reply;
namespace SafeText = Trelvex::SafeText;

class HostileReplies : public servertest::ServiceFixture {};

// Nothing the game keeps from a reply may hold a character that draws nothing or turns the
// text around.
bool plain(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return SafeText::clean(text, SafeText::codePointCount(text) + 1) == text;
}

TEST_F(HostileReplies, TextsAreCleanedAndCutToTheServicesLimitsAndIdsMustBePlain) {
    const std::string tenMillion(10'000'000, 'A');
    // A BOM, an override, ESC, NUL (as \u0000), zero-width space and joiner, a Hangul filler.
    const std::string nasty = R"(\ufeff\u202eK\u001b\u0000a\u200b\u200di\u3164)";
    reply("competition/highscores",
          {200, R"({"highscores":[{"levelId":"Level-1-1","drivername":")" + tenMillion +
                    R"(","time":1000},{"levelId":"Level-1-1","drivername":")" + nasty +
                    R"( \u0085","time":2000},{"levelId":"Level-1-1","drivername":"Jürgen Müller",)"
                    R"("time":3000}]})"});
    Answer list;
    auto competition =
        server().CompetitionHighscores(40.0f, "time", "Level-1-1", false, list.callback());
    drain();
    ASSERT_TRUE(list.success);
    const auto& riders = competition->Response->dataAs<CompetitionHighscoresData>()->highscores;
    ASSERT_EQ(riders.size(), 3u);
    EXPECT_EQ(riders[0].drivername, std::string(SafeText::NAME_LIMIT, 'A'));
    EXPECT_EQ(riders[1].drivername, "Kai");
    EXPECT_EQ(riders[2].drivername, "Jürgen Müller") << "letters of any script stay";

    // The account's reply: an id with a control character is no id (nothing is kept), a name
    // with them is kept without them.
    struct Case {
        const char* body;
        bool data;
        const char* id;
        const char* name;
    };
    const Case cases[] = {
        {R"({"driverUniqueId":"abc\u001b[2J","drivername":"Kai"})", false, "", ""},
        {R"({"driverUniqueId":"../../etc","drivername":"Kai"})", false, "", ""},
        {R"({"driverUniqueId":"0123456789abcdef","drivername":"\u202eKai\u001b\u0000"})", true,
         "0123456789abcdef", "Kai"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        reply("driver/new", {200, c.body});
        Answer created;
        auto request = server().DriverNew("Kai", true, created.callback());
        drain();
        EXPECT_EQ(created.success, c.data);
        if (const auto* data = request->Response->dataAs<DriverNewData>(); c.data) {
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->driverUniqueId, c.id);
            EXPECT_EQ(data->drivername, c.name);
        }
    }

    // The service's own error text is shown to the player: cut and cleaned too.
    reply("events", {200, R"({"error":"busy\u001b[31m","errorMessage":"\u202e)" +
                              std::string(100'000, 'x') + R"("})"});
    Answer refused;
    server().Events(refused.callback());
    drain();
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_EQ(*refused.error, "busy[31m");
    ASSERT_TRUE(refused.message.has_value());
    EXPECT_EQ(*refused.message, std::string(SafeText::MESSAGE_LIMIT, 'x'));
    EXPECT_TRUE(plain(*refused.error) && plain(*refused.message));
}

TEST_F(HostileReplies, FailedBodiesAreLoggedShortAndEscapedAndARefusedUrlIsNoNetworkFault) {
    // A reply cut off after a megabyte of terminal escapes: a failure with a response, whose
    // body the log shows.
    std::string body;
    while (body.size() < 1'000'000) {
        body += "\x1b[2J\x1b]0;owned\x07\r\n";
    }
    testsupport::LoopbackServer cutting([&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(body.size() * 2, "application/json",
                                 [&](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0) {
                                         sink.write(body.data(), body.size());
                                         return true;
                                     }
                                     return false;  // closes the connection mid-body
                                 });
    });
    auto settings = this->settings();
    settings.url = cutting.baseUrl() + "api/";
    Server cut(settings, &clock_);
    engine::LogCapture log;
    Answer answer;
    cut.Ping(answer.callback());
    drain(cut);
    EXPECT_EQ(answer.state, RequestState::ERROR);
    ASSERT_TRUE(log.contains("The server sent this: 200-")) << log.text().substr(0, 400);
    EXPECT_LT(log.text().size(), 2000u) << "a few hundred bytes of the body, not all of it";
    EXPECT_EQ(log.text().find('\x1b'), std::string::npos) << "no raw escape reaches the log";
    EXPECT_TRUE(log.contains("\\x1b[2J")) << log.text().substr(0, 400);
    EXPECT_TRUE(log.contains("(2000000 bytes)") || log.contains(" bytes)"));

    // Plain http to another machine is refused before sending: the set-up is at fault, not the
    // player's network.
    settings.url = "http://service.example.com/api/";
    Server refusedUrl(settings, &clock_);
    engine::LogCapture refusedLog;
    Answer refused;
    refusedUrl.Ping(refused.callback());
    drain(refusedUrl);
    EXPECT_EQ(refused.state, RequestState::ERROR);
    EXPECT_TRUE(refusedLog.contains("Request not sent: ")) << refusedLog.text();
    EXPECT_FALSE(refusedLog.contains("probably no internet connection")) << refusedLog.text();
}

TEST(SafeText, CleanCutsByCodePointsAndLogLinesEscape) {
    struct Case {
        std::string in;
        size_t limit;
        std::string out;
    };
    const Case cases[] = {
        {"  Kai  ", 40, "Kai"},
        {"\xe2\x80\x8b\xe2\x80\x8b\xe2\x80\x8b", 40, ""},  // three zero-width spaces
        {"\xef\xbb\xbf"
         "Champion",
         40, "Champion"},  // a BOM in front
        {"Ch\xc2\x85"
         "ampion",
         40, "Champion"},                                                     // NEXT LINE (C1)
        {"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f", 3, "\xc3\xa4\xc3\xb6\xc3\xbc"},  // never half a letter
        {"a\xff"
         "b",
         40,
         "a\xef\xbf\xbd"
         "b"},  // a malformed byte becomes U+FFFD
        {"\xf0\x9f\x8f\x8d\xef\xb8\x8f", 40, "\xf0\x9f\x8f\x8d\xef\xb8\x8f"},  // emoji stay
        {"Kai \xe2\x80\xae", 40, "Kai"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeText::clean(c.in, c.limit), c.out) << c.in;
    }
    EXPECT_EQ(SafeText::codePointCount("\xc3\xa4\xc3\xb6\xc3\xbc"), 3u);
    EXPECT_EQ(SafeText::forLog("a\nb\x1b\xe2\x80\xae"), "a\\nb\\x1b\\u202e");
    const std::string longLine = SafeText::forLog(std::string(5000, 'x'), 300);
    EXPECT_EQ(longLine, std::string(300, 'x') + "... (5000 bytes)");
    EXPECT_TRUE(SafeText::isToken("Event-ab12-Level-1-1"));
    EXPECT_FALSE(SafeText::isToken("a b"));
    EXPECT_FALSE(SafeText::isToken(std::string(65, 'a')));
}

}  // namespace
