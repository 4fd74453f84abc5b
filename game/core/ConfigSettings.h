#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Trelvex {

// The deployment settings of the game: where its service lives, the key that identifies the game
// to it, the web pages it links to and the debug switches. Read once at start from the file
// "trelvex-settings.json" in the data folder, then from the environment, which wins:
//   TRELVEX_SERVICE_URL -> SERVER_API_URL, TRELVEX_API_KEY -> SERVER_API_KEY,
//   TRELVEX_CA_FILE -> SERVER_CA_FILE.
// The key is a credential: it is never written to the log.
struct ConfigSettings {
    static constexpr std::string_view FILE_NAME = "trelvex-settings.json";

    bool DEBUG = false;  // debug overlay and debug buttons
    bool LOG = false;    // verbose logging

    std::string SERVER_API_URL = "https://localhost:8443/api/";
    std::string SERVER_API_KEY;  // 20 lowercase letters and digits; empty = not configured
    std::string SERVER_CA_FILE;  // extra certificate authority for the service; empty = system's

    // The web: share URL templates ({0} is replaced by the escaped text), the pages the game
    // links to and the link shared with a text. None is built in: empty = not set up, and the
    // game says so instead of opening anything.
    std::string TWITTER_INTENT_URL;
    std::string SHARE_WHATS_APP;
    std::string LINK_WHATS_APP_WEB;
    std::string WEBSITE_URL;
    std::string CODE_OF_CONDUCT_URL;
    std::string TERMS_URL;
    std::string PRIVACY_URL;
    std::string BEHIND_THE_SCENES_URL;
    std::string RATE_LINK;
    std::string UPDATE_LINK;
    std::string YOUTUBE_URL;
    std::string BLOG_URL;
    std::string PRIVACY_OPT_OUT_URL;
    std::string SHARE_LINK;
    // Which advertising provider runs: "house" (the game's own cards, offline) or "none" (no
    // advert is ever available: rewinds cost coins, no commercial breaks).
    std::string ADS_PROVIDER = "house";

    // Social share pages; the feed links take the bike number or the star count as {0}.
    std::string FACEBOOK_SHARE_LINK;
    std::string FACEBOOK_SHARE_LINK_IMG;
    std::string FACEBOOK_SHARE_BIKE_FEED_LINK;
    std::string FACEBOOK_SHARE_BIKE_FEED_IMAGE;
    std::string FACEBOOK_SHARE_STARS_FEED_LINK;
    std::string FACEBOOK_SHARE_STARS_FEED_IMAGE;

    using EnvLookup = std::function<const char*(const char*)>;

    // Reads the file (when present) and then the environment. A missing file is normal; a broken
    // one or a bad entry is reported in `problems` and leaves the affected settings at their
    // defaults. The file is never changed.
    static ConfigSettings load(const std::filesystem::path& dataFolder, const EnvLookup& env,
                               std::vector<std::string>* problems = nullptr);
    // The same from a file text (tests and tools).
    void applyJson(std::string_view text, std::vector<std::string>* problems);
    void applyEnvironment(const EnvLookup& env, std::vector<std::string>* problems);

    // 20 characters, lowercase letters and digits.
    static bool isWellFormedApiKey(std::string_view key);
};

}  // namespace Trelvex
