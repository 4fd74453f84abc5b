/*
 * Checks the fixed game tables in Config and the loading of deployment settings by ConfigSettings.
 * Settings come in layers: built-in defaults, then a JSON file in a folder, then environment
 * variables, with the later layer winning. The fixture gives each test its own folder and its own
 * map of variables; a test fills these first, then calls load and looks at the settings and the
 * list of problems. A bad entry does not stop the load: it is reported in that list and the
 * default stays.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/core/Config.h"
#include "game/core/ConfigSettings.h"

namespace Trelvex {
namespace {

TEST(ConfigTest, RegionRequirementsAndPrizes) {
    // Regions 0, 1 and 6 give the same default-constructed value rather than an error, so a caller
    // cannot tell a region outside the table from one without requirements.
    EXPECT_EQ(Config::GetRegionRequirements(1), RegionRequirements{});
    EXPECT_EQ(Config::GetRegionRequirements(6), RegionRequirements{});
    EXPECT_EQ(Config::GetRegionRequirements(0), RegionRequirements{});
    EXPECT_EQ(Config::GetRegionRequirements(2), (RegionRequirements{2000, 40, 0, 0}));
    EXPECT_EQ(Config::GetRegionRequirements(5), (RegionRequirements{2000, 160, 0, 0}));

    EXPECT_EQ(Config::GetPlayer1Prize("daily"), 500);
    EXPECT_EQ(Config::GetPlayers2to5Prize("daily"), 400);
    EXPECT_EQ(Config::GetPlayers6to9Prize("daily"), 300);
    EXPECT_EQ(Config::GetPlayer1Prize("weekly"), 3000);
    EXPECT_EQ(Config::GetPlayers2to5Prize("weekly"), 2000);
    EXPECT_EQ(Config::GetPlayers6to9Prize("weekly"), 1000);
    // Names are matched with their case, and an unknown one pays 0.
    EXPECT_EQ(Config::GetPlayer1Prize("Daily"), 0);
    EXPECT_EQ(Config::GetPlayers6to9Prize("monthly"), 0);

    EXPECT_EQ(Config::BIKE_UPGRADE_COSTS.size(), 20u);
    EXPECT_EQ(Config::BIKE_UPGRADE_COSTS[0], 30);
    EXPECT_EQ(Config::BIKE_UPGRADE_COSTS[19], 200);
    EXPECT_FALSE(Config::VERSION().empty());
}

class ConfigSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and process id in the path keep tests that run at the same time in
        // separate processes from sharing a folder that TearDown deletes.
        folder_ = std::filesystem::temp_directory_path() /
                  ("trelvex-settings-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void writeFile(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before load reads it. A second call replaces the earlier content.
        std::ofstream(folder_ / ConfigSettings::FILE_NAME) << text;
    }
    // Answers like getenv, with null for a name that is not set. The lambda holds this and returns
    // a pointer into the map's string, so use it only while the fixture lives and the entry is
    // unchanged.
    ConfigSettings::EnvLookup env() {
        return [this](const char* name) -> const char* {
            auto it = env_.find(name);
            return it == env_.end() ? nullptr : it->second.c_str();
        };
    }

    std::filesystem::path folder_;
    std::map<std::string, std::string> env_;
};

TEST_F(ConfigSettingsTest, DefaultsWithoutFileOrEnvironment) {
    std::vector<std::string> problems;
    auto s = ConfigSettings::load(folder_, env(), &problems);
    EXPECT_TRUE(problems.empty());
    // This needs a URL of at least five characters: with fewer, size() - 5 wraps around and substr
    // throws.
    EXPECT_EQ(s.SERVER_API_URL.substr(s.SERVER_API_URL.size() - 5), "/api/");
    EXPECT_TRUE(s.SERVER_API_KEY.empty());
    EXPECT_FALSE(s.DEBUG);
    // No web address is built in: each one comes from the deployment or is not set up.
    for (const std::string* link : {&s.TWITTER_INTENT_URL,
                                    &s.SHARE_WHATS_APP,
                                    &s.LINK_WHATS_APP_WEB,
                                    &s.WEBSITE_URL,
                                    &s.CODE_OF_CONDUCT_URL,
                                    &s.TERMS_URL,
                                    &s.PRIVACY_URL,
                                    &s.BEHIND_THE_SCENES_URL,
                                    &s.RATE_LINK,
                                    &s.UPDATE_LINK,
                                    &s.YOUTUBE_URL,
                                    &s.BLOG_URL,
                                    &s.PRIVACY_OPT_OUT_URL,
                                    &s.SHARE_LINK,
                                    &s.FACEBOOK_SHARE_LINK,
                                    &s.FACEBOOK_SHARE_LINK_IMG,
                                    &s.FACEBOOK_SHARE_BIKE_FEED_LINK,
                                    &s.FACEBOOK_SHARE_BIKE_FEED_IMAGE,
                                    &s.FACEBOOK_SHARE_STARS_FEED_LINK,
                                    &s.FACEBOOK_SHARE_STARS_FEED_IMAGE}) {
        EXPECT_EQ(*link, "");
    }
}

TEST_F(ConfigSettingsTest, FileThenEnvironmentWhichWins) {
    writeFile(R"({"SERVER_API_URL": "https://file.example/api/",
                  "SERVER_API_KEY": "abcdefghij0123456789",
                  "TERMS_URL": "https://file.example/terms", "DEBUG": true})");
    // The service URL is the one value given in both places. The key and the terms link stand only
    // in the file and the CA path only here, so each source must also leave the other's values
    // alone.
    env_["TRELVEX_SERVICE_URL"] = "https://127.0.0.1:9443/api/";
    env_["TRELVEX_CA_FILE"] = "/etc/trelvex/ca.pem";
    std::vector<std::string> problems;
    auto s = ConfigSettings::load(folder_, env(), &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.SERVER_API_URL, "https://127.0.0.1:9443/api/");
    EXPECT_EQ(s.SERVER_API_KEY, "abcdefghij0123456789");
    EXPECT_EQ(s.SERVER_CA_FILE, "/etc/trelvex/ca.pem");
    EXPECT_EQ(s.TERMS_URL, "https://file.example/terms");
    EXPECT_TRUE(s.DEBUG);
}

TEST_F(ConfigSettingsTest, BrokenEntriesAreReportedAndKeepDefaultsButNeverShowTheKey) {
    const ConfigSettings defaults;
    writeFile(R"({"DEBUG": "yes", "WEBSITE_URL": 5, "NO_SUCH": "x"})");
    env_["TRELVEX_API_KEY"] = "Secret-Key";
    std::vector<std::string> problems;
    auto s = ConfigSettings::load(folder_, env(), &problems);
    // Two entries of the wrong type, one unknown name and the key from the environment make four.
    EXPECT_EQ(problems.size(), 4u);
    EXPECT_FALSE(s.DEBUG);
    EXPECT_EQ(s.WEBSITE_URL, defaults.WEBSITE_URL);
    for (const auto& p : problems) {
        EXPECT_EQ(p.find("Secret-Key"), std::string::npos) << p;
    }

    writeFile("{ not json");
    problems.clear();
    s = ConfigSettings::load(folder_, env(), &problems);
    EXPECT_FALSE(problems.empty());
    EXPECT_EQ(s.SERVER_API_URL, defaults.SERVER_API_URL);
}

// A settings file that is no file (a FIFO nobody writes, a folder) is reported and the
// defaults are used, without waiting on it or reading it.
TEST_F(ConfigSettingsTest, ASettingsFileThatIsNoRegularFileIsReportedNotRead) {
    const ConfigSettings defaults;
    const auto path = folder_ / ConfigSettings::FILE_NAME;
    // Opening a FIFO for reading normally blocks until a writer opens it, so a loader that simply
    // opened the path would hang here instead of failing.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::vector<std::string> problems;
    auto s = ConfigSettings::load(folder_, env(), &problems);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find("not a regular file"), std::string::npos) << problems.front();
    EXPECT_EQ(s.SERVER_API_URL, defaults.SERVER_API_URL);
    // The path must be free first, since a directory cannot be created where another kind of file
    // exists.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    problems.clear();
    ConfigSettings::load(folder_, env(), &problems);
    EXPECT_FALSE(problems.empty());
}

}  // namespace
}  // namespace Trelvex
