/*
 * Loads a table of display texts from a JSON object and fills numbered placeholders in patterns.
 * loadFile reads the whole file and passes the text to fromJson, which returns either a complete
 * table or nothing, so a half-filled table never reaches the caller. Lookups read that table, and
 * the const Localize also writes to a mutable set of missed keys, so threads sharing one table
 * need their own locking. formatText uses no table and can be applied to any pattern.
 */
#include "game/util/Localize.h"

#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace Trelvex {
namespace {

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Stepping past the inserted text ends the search even when `to` contains `from`. An empty
        // `from` would match forever and must not be passed.
        pos += to.size();
    }
    return text;
}

}  // namespace

std::optional<Localization> Localization::fromJson(std::string_view text, std::string* error) {
    // With exceptions switched off, malformed text gives a discarded value. That is not an object
    // either, so the check below covers both.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        if (error)
            *error = "the localisation table is not a JSON object";
        return std::nullopt;
    }
    Localization table;
    for (auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            if (error)
                *error = "the text of \"" + key + "\" is not a string";
            return std::nullopt;
        }
        table.texts_.emplace(key, value.get<std::string>());
    }
    return table;
}

std::optional<Localization> Localization::loadFile(const std::filesystem::path& path,
                                                   std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string parseError;
    auto table = fromJson(text.str(), &parseError);
    if (!table && error) {
        *error = path.string() + ": " + parseError;
    }
    return table;
}

std::string Localization::Localize(std::string_view key) const {
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        // emplace reports true only on the first insertion of a key, which limits the warning to
        // one per key.
        if (reportedMissing_.emplace(key).second) {
            engine::Log::warning("no localised text for the key \"" + std::string(key) + "\"");
        }
        return std::string(key);
    }
    return replaceAll(replaceAll(it->second, "\\n", "\n"), "<br>", "\n");
}

std::set<std::string> Localization::keys() const {
    std::set<std::string> out;
    for (const auto& [key, text] : texts_) out.insert(key);
    return out;
}

bool Localization::has(std::string_view key) const {
    return texts_.find(key) != texts_.end();
}

std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives the literal "{0}" and no
        // argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                const std::string_view index = pattern.substr(i + 1, close - i - 1);
                // At most three digits keeps n below 1000.
                bool digits = index.size() < 4;
                size_t n = 0;
                for (char d : index) {
                    digits = digits && d >= '0' && d <= '9';
                    n = n * 10 + static_cast<size_t>(d - '0');
                }
                if (digits && n < values.size()) {
                    out += values[n];
                    i = close;
                    continue;
                }
            }
        }
        // For an unmatched placeholder only the brace is copied here; later rounds copy the rest.
        out += c;
    }
    return out;
}

}  // namespace Trelvex
