#pragma once
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Trelvex {

// One language's table of texts by key (assets/loc/<language>.json: a JSON object of key ->
// text). Every text the player reads goes through Localize.
class Localization final {
public:
    // An empty table: every key comes back as itself.
    Localization() = default;

    // Nothing, with the reason in `error`, when the text is not a JSON object of strings.
    static std::optional<Localization> fromJson(std::string_view text, std::string* error);
    static std::optional<Localization> loadFile(const std::filesystem::path& path,
                                                std::string* error);

    // The text of the key with every backslash-n pair and every "<br>" turned into a newline.
    // A missing key comes back as the key itself (and is logged once), so a forgotten text is
    // visible on screen instead of an empty label.
    std::string Localize(std::string_view key) const;
    bool has(std::string_view key) const;
    size_t size() const { return texts_.size(); }
    // The keys asked for that the table does not have (tests check a whole journey for none).
    const std::set<std::string, std::less<>>& missingKeys() const { return reportedMissing_; }
    // Every key of the table.
    std::set<std::string> keys() const;

private:
    std::map<std::string, std::string, std::less<>> texts_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

// Replaces "{0}", "{1}", ... by the arguments; "{{" and "}}" stand for single braces. A
// placeholder without an argument is kept as it stands.
std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace Trelvex
