/*
 * Stores downloaded highscore records as raw JSON, finds one by level id, and converts the list to
 * and from text.
 */
#include "game/data/PlayerDataInitialDataCache.h"

namespace Trelvex {

const OrderedJson* PlayerDataInitialDataCache::GetGlobalHighscoreForLevel(
    std::string_view levelId) const {
    for (const auto& record : GlobalHighscores) {
        // parse does not check the single records, so odd ones are skipped here.
        if (!record.is_object()) {
            continue;
        }
        auto it = record.find("levelId");
        if (it != record.end() && it->is_string() && it->get_ref<const std::string&>() == levelId) {
            return &record;
        }
    }
    return nullptr;
}

std::string PlayerDataInitialDataCache::serialize() const {
    OrderedJson j = OrderedJson::object();
    j["GlobalHighscores"] = GlobalHighscores;
    // Broken UTF-8 in a record is replaced, where the default handler would throw.
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

PlayerDataInitialDataCache PlayerDataInitialDataCache::parse(std::string_view text) {
    auto j = OrderedJson::parse(text);
    if (!j.is_object()) {
        throw JsonFieldError("initial data cache: expected an object");
    }
    PlayerDataInitialDataCache cache;
    auto it = j.find("GlobalHighscores");
    // A missing or null list gives an empty cache; another type throws.
    if (it != j.end() && !it->is_null()) {
        if (!it->is_array()) {
            throw JsonFieldError("GlobalHighscores: expected a list");
        }
        // The parsed document is local, so its records can be moved out.
        for (auto& record : *it) {
            cache.GlobalHighscores.push_back(std::move(record));
        }
    }
    return cache;
}

}  // namespace Trelvex
