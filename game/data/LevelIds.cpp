/*
 * Builds the text ids of recordings and takes level ids apart again. getRecordingId writes a
 * prefix, the region and the level with dashes between them, and the two parsing functions depend
 * on that layout: the type comes from how the id begins, the numbers from its second and third
 * pieces. A change to the format has to be made on both sides.
 */
#include "game/data/LevelIds.h"

#include <charconv>
#include <vector>

namespace Trelvex {
namespace {

// Returns -1 unless the whole piece is a number that fits an int: "7a", an empty piece and an
// overflow all fail. from_chars does not accept a plus sign, so it is skipped first and "+7" gives
// 7.
int parsePiece(std::string_view piece) {
    int value = -1;
    const char* first = piece.data();
    const char* last = piece.data() + piece.size();
    if (first != last && *first == '+') {
        ++first;  // a leading sign is a valid decimal number
    }
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || first == last) {
        return -1;
    }
    return value;
}

}  // namespace

int getPlayerLevelTotalNr(const PlayerLevel& level, const PlayerRegion& region) {
    // Numbers levels across regions at 30 each: level 5 of region 2 is 5 + 60 - 30 = 35.
    return level.nr + region.nr * 30 - 30;
}

std::optional<std::string> getRecordingId(PlayerLevel::Type type, int region, int level) {
    if (region < 0 || level < 0) {
        return std::nullopt;
    }
    const char* prefix = type == PlayerLevel::Type::Crazy ? "CrazyLevel-" : "Level-";
    return prefix + std::to_string(region) + "-" + std::to_string(level);
}

std::string getRecordingIdForEvent(std::string_view eventUniqueId, std::string_view eventLevelId) {
    return "Event-" + std::string(eventUniqueId) + "-" + std::string(eventLevelId);
}

PlayerLevel::Type inferTypeFromLevelId(std::string_view levelId) {
    return levelId.starts_with("Crazy") ? PlayerLevel::Type::Crazy : PlayerLevel::Type::Career;
}

RegionAndLevelNr InferRegionAndLevelNrFromLevelId(std::string_view levelId) {
    RegionAndLevelNr result;
    if (levelId.find('-') == std::string_view::npos) {
        return result;
    }
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t end = levelId.find('-', start);
        pieces.push_back(levelId.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // The dash found above guarantees at least two pieces. "Level-2-14" gives region 2 and level
    // 14; "Level-2" leaves `levelNr` at its default.
    result.regionNr = parsePiece(pieces[1]);
    if (pieces.size() > 2) {
        result.levelNr = parsePiece(pieces[2]);
    }
    return result;
}

}  // namespace Trelvex
