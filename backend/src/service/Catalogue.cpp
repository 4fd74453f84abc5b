/*
 * Level ids are split into kind, region and level, and those numbers index fixed tables of times.
 * threeStarMillis runs the whole path, parse first and then threeStarSeconds, and isCatalogueLevel
 * accepts an id exactly when that path yields a time. catalogueLevelIds builds its list from loop
 * bounds of its own, so they must change together with the table sizes.
 */
#include "backend/src/service/Catalogue.h"

#include <array>
#include <charconv>

namespace Trelvex::Service {
namespace {

// Three-star times in seconds, per region, level 1 first.
constexpr std::array<float, 30> kCareer1 = {10,   9,  11,   30,   32,   30,   33,   32,   53.5, 32,
                                            33.7, 38, 29,   38.5, 47,   40.5, 48.5, 24.5, 42.5, 33,
                                            43,   36, 42.5, 16,   51.5, 53.5, 40.5, 34.5, 33,   30};
constexpr std::array<float, 30> kCareer2 = {40.5, 31.5, 29.5, 34.5, 31.5, 20, 26, 25, 20, 22,
                                            18,   23,   24,   25,   13,   22, 33, 45, 35, 21,
                                            20,   26,   35,   15,   30,   45, 30, 27, 34, 35};
constexpr std::array<float, 30> kCareer3 = {26, 20, 30, 30, 30, 38, 44, 25, 20, 22,
                                            18, 23, 24, 25, 13, 22, 33, 45, 35, 21,
                                            20, 26, 35, 15, 30, 45, 30, 27, 34, 35};
constexpr std::array<float, 10> kCrazy1 = {13, 13.5, 8, 13, 20, 23.5, 23, 23, 28, 39};
constexpr std::array<float, 5> kCrazy2 = {6, 10.5, 24, 30, 40};

struct ParsedId {
    bool crazy = false;
    int region = 0;
    int level = 0;
};

// Checks spelling only: "Level-9-999" parses, and the table lookup refuses it later.
std::optional<ParsedId> parse(std::string_view id) {
    ParsedId out;
    if (id.starts_with("CrazyLevel-")) {
        out.crazy = true;
        id.remove_prefix(11);
    } else if (id.starts_with("Level-")) {
        id.remove_prefix(6);
    } else {
        return std::nullopt;
    }
    size_t dash = id.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    auto number = [](std::string_view text, int& value) {
        // Plain decimal without leading zeros, as the game writes them.
        if (text.empty() || text.size() > 3 || (text.size() > 1 && text[0] == '0'))
            return false;
        // Reaching the end of the text matters as much as the error code, since from_chars stops
        // quietly at the first foreign character: "12a" would otherwise read as 12.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        return ec == std::errc() && end == text.data() + text.size();
    };
    if (!number(id.substr(0, dash), out.region) || !number(id.substr(dash + 1), out.level)) {
        return std::nullopt;
    }
    return out;
}

std::optional<float> threeStarSeconds(const ParsedId& id) {
    auto pick = [&](const auto& table) -> std::optional<float> {
        // Zero and negative levels can get through parse, so the lower bound is needed before the
        // index is cast to size_t. Level 1 reads index 0, and level 6 of a five-entry table gives
        // no value.
        if (id.level < 1 || id.level > static_cast<int>(table.size()))
            return std::nullopt;
        return table[static_cast<size_t>(id.level - 1)];
    };
    if (id.crazy) {
        if (id.region == 1)
            return pick(kCrazy1);
        if (id.region == 2)
            return pick(kCrazy2);
        return std::nullopt;
    }
    if (id.region == 1)
        return pick(kCareer1);
    if (id.region == 2)
        return pick(kCareer2);
    if (id.region == 3)
        return pick(kCareer3);
    return std::nullopt;
}

}  // namespace

bool isCatalogueLevel(std::string_view levelId) {
    return threeStarMillis(levelId).has_value();
}

std::optional<int> threeStarMillis(std::string_view levelId) {
    auto parsed = parse(levelId);
    if (!parsed)
        return std::nullopt;
    auto seconds = threeStarSeconds(*parsed);
    if (!seconds)
        return std::nullopt;
    // Adding a half makes the cast round to the nearest millisecond instead of cutting off a float
    // error. "Level-1-11" reads 33.7 and gives 33700.
    return static_cast<int>(*seconds * 1000.0f + 0.5f);
}

std::vector<std::string> catalogueLevelIds() {
    std::vector<std::string> ids;
    for (int region = 1; region <= 3; ++region) {
        for (int level = 1; level <= 30; ++level) {
            ids.push_back("Level-" + std::to_string(region) + "-" + std::to_string(level));
        }
    }
    for (int level = 1; level <= 10; ++level)
        ids.push_back("CrazyLevel-1-" + std::to_string(level));
    for (int level = 1; level <= 5; ++level) ids.push_back("CrazyLevel-2-" + std::to_string(level));
    return ids;
}

}  // namespace Trelvex::Service
