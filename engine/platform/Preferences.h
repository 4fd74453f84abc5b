#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/FileStorage.h"

namespace engine {

// A small typed key-value store kept in one JSON file of the data folder. Every change is
// written through at once (atomically), so a preference survives a crash right after it is set.
class Preferences final {
public:
    Preferences(FileStorage& storage, std::string fileName = "preferences.json");

    bool hasKey(std::string_view key) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // False when the last write-through failed (the value is still held in memory).
    bool lastSaveSucceeded() const { return lastSaveOk_; }

private:
    using Value = std::variant<int, float, std::string>;
    void load();
    void save();

    FileStorage& storage_;
    std::string fileName_;
    std::map<std::string, Value, std::less<>> values_;
    bool lastSaveOk_ = true;
};

}  // namespace engine
