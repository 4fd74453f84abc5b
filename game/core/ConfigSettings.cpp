/*
 * Builds the game's deployment settings in layers: the member defaults, then a JSON file, then
 * environment variables, each layer overwriting only what it names. Two tables tie setting names
 * to members through member pointers, so the JSON pass is a lookup rather than a chain of
 * assignments. Nothing here stops the start on a bad entry: each problem becomes a line in an
 * optional list and loading goes on. The shape checks of the service key and address come after
 * the overrides, so they judge the values that will be used, whichever layer set them.
 */
#include "game/core/ConfigSettings.h"

#include <nlohmann/json.hpp>

#include "engine/platform/BoundedFile.h"

namespace Trelvex {
namespace {

struct TextSetting {
    std::string_view name;
    std::string ConfigSettings::*member;
};

// The names are matched exactly, case included. A new text member of ConfigSettings needs a row
// here, or its entry in the file is reported as unknown and ignored.
constexpr TextSetting kTextSettings[] = {
    {"SERVER_API_URL", &ConfigSettings::SERVER_API_URL},
    {"SERVER_API_KEY", &ConfigSettings::SERVER_API_KEY},
    {"SERVER_CA_FILE", &ConfigSettings::SERVER_CA_FILE},
    {"TWITTER_INTENT_URL", &ConfigSettings::TWITTER_INTENT_URL},
    {"SHARE_WHATS_APP", &ConfigSettings::SHARE_WHATS_APP},
    {"LINK_WHATS_APP_WEB", &ConfigSettings::LINK_WHATS_APP_WEB},
    {"WEBSITE_URL", &ConfigSettings::WEBSITE_URL},
    {"CODE_OF_CONDUCT_URL", &ConfigSettings::CODE_OF_CONDUCT_URL},
    {"TERMS_URL", &ConfigSettings::TERMS_URL},
    {"PRIVACY_URL", &ConfigSettings::PRIVACY_URL},
    {"BEHIND_THE_SCENES_URL", &ConfigSettings::BEHIND_THE_SCENES_URL},
    {"RATE_LINK", &ConfigSettings::RATE_LINK},
    {"UPDATE_LINK", &ConfigSettings::UPDATE_LINK},
    {"YOUTUBE_URL", &ConfigSettings::YOUTUBE_URL},
    {"BLOG_URL", &ConfigSettings::BLOG_URL},
    {"PRIVACY_OPT_OUT_URL", &ConfigSettings::PRIVACY_OPT_OUT_URL},
    {"SHARE_LINK", &ConfigSettings::SHARE_LINK},
    {"ADS_PROVIDER", &ConfigSettings::ADS_PROVIDER},
    {"FACEBOOK_SHARE_LINK", &ConfigSettings::FACEBOOK_SHARE_LINK},
    {"FACEBOOK_SHARE_LINK_IMG", &ConfigSettings::FACEBOOK_SHARE_LINK_IMG},
    {"FACEBOOK_SHARE_BIKE_FEED_LINK", &ConfigSettings::FACEBOOK_SHARE_BIKE_FEED_LINK},
    {"FACEBOOK_SHARE_BIKE_FEED_IMAGE", &ConfigSettings::FACEBOOK_SHARE_BIKE_FEED_IMAGE},
    {"FACEBOOK_SHARE_STARS_FEED_LINK", &ConfigSettings::FACEBOOK_SHARE_STARS_FEED_LINK},
    {"FACEBOOK_SHARE_STARS_FEED_IMAGE", &ConfigSettings::FACEBOOK_SHARE_STARS_FEED_IMAGE},
};

struct FlagSetting {
    std::string_view name;
    bool ConfigSettings::*member;
};

constexpr FlagSetting kFlagSettings[] = {
    {"DEBUG", &ConfigSettings::DEBUG},
    {"LOG", &ConfigSettings::LOG},
};

// A null list means the caller doesn't want the messages, which are then dropped.
void report(std::vector<std::string>* problems, std::string text) {
    if (problems) {
        problems->push_back(std::move(text));
    }
}

}  // namespace

// Compares against explicit ranges, so the locale has no say. An empty key fails on its length,
// which is why applyEnvironment tests for "not configured" first.
bool ConfigSettings::isWellFormedApiKey(std::string_view key) {
    if (key.size() != 20) {
        return false;
    }
    for (char c : key) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

void ConfigSettings::applyJson(std::string_view text, std::vector<std::string>* problems) {
    // With exceptions turned off, a syntax error gives a discarded value. That is no object
    // either, so broken text and a valid non-object such as [1, 2] both end in the report below.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        report(problems, std::string(FILE_NAME) + " is not a JSON object; using the defaults");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        // Shared by both table loops: a known name with a value of the wrong type gets the type
        // message, not the "unknown setting" one as well.
        bool known = false;
        for (const auto& setting : kTextSettings) {
            if (key != setting.name)
                continue;
            known = true;
            if (value.is_string()) {
                // An empty string in the file counts as a value and replaces the default.
                this->*setting.member = value.get<std::string>();
            } else {
                report(problems, key + " must be a string; kept the default");
            }
        }
        for (const auto& setting : kFlagSettings) {
            if (key != setting.name)
                continue;
            known = true;
            if (value.is_boolean()) {
                this->*setting.member = value.get<bool>();
            } else {
                report(problems, key + " must be true or false; kept the default");
            }
        }
        if (!known) {
            report(problems, "unknown setting " + key + " ignored");
        }
    }
}

void ConfigSettings::applyEnvironment(const EnvLookup& env, std::vector<std::string>* problems) {
    // Calling an empty std::function would throw. Returning here also skips the two shape checks
    // at the end.
    if (!env) {
        return;
    }
    struct Override {
        // A C string because the lookup takes one; a string_view need not end in a null character.
        const char* variable;
        std::string ConfigSettings::*member;
    };
    const Override overrides[] = {
        {"TRELVEX_SERVICE_URL", &ConfigSettings::SERVER_API_URL},
        {"TRELVEX_API_KEY", &ConfigSettings::SERVER_API_KEY},
        {"TRELVEX_CA_FILE", &ConfigSettings::SERVER_CA_FILE},
    };
    for (const auto& o : overrides) {
        // A variable that is set but empty counts as unset, so the environment can replace a value
        // from the file but can't clear it.
        if (const char* value = env(o.variable); value && *value) {
            this->*o.member = value;
        }
    }
    if (!SERVER_API_KEY.empty() && !isWellFormedApiKey(SERVER_API_KEY)) {
        // Only the shape is reported, never the key itself.
        report(problems, "SERVER_API_KEY is not 20 lowercase letters and digits");
    }
    // The empty test must come first, since back() on an empty string is undefined. Both checks
    // only report; the value stays as it is.
    if (SERVER_API_URL.empty() || SERVER_API_URL.back() != '/') {
        report(problems, "SERVER_API_URL should end in \"/\": " + SERVER_API_URL);
    }
}

namespace {
constexpr std::uintmax_t kMaxSettingsFileBytes = 1024 * 1024;
}  // namespace

ConfigSettings ConfigSettings::load(const std::filesystem::path& dataFolder, const EnvLookup& env,
                                    std::vector<std::string>* problems) {
    ConfigSettings settings;
    const auto path = dataFolder / FILE_NAME;
    std::error_code ec;
    // The error_code overload doesn't throw: a path that can't be examined counts as a missing
    // file.
    if (std::filesystem::exists(path, ec)) {
        // A settings file is a few hundred bytes; a device or FIFO in its place is refused.
        std::string why;
        if (auto text = engine::readBoundedRegularFile(path, kMaxSettingsFileBytes, &why)) {
            settings.applyJson(*text, problems);
        } else {
            report(problems, "cannot read " + path.string() + " (" + why + "); using the defaults");
        }
    }
    // Must follow applyJson, or the file would overwrite the environment. It runs without a file
    // too, so the defaults are checked as well.
    settings.applyEnvironment(env, problems);
    return settings;
}

}  // namespace Trelvex
