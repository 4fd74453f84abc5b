/*
 * Loads the whole JSON file into a map once, at construction, answers reads from that map, and
 * rewrites the whole file after a change. A value keeps the kind it was set with, in memory and on
 * disk, and a getter for another kind returns its fallback. A failed write leaves the map as
 * changed and only records the failure, so a later successful save stores those values too.
 */
#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace engine {

Preferences::Preferences(FileStorage& storage, std::string fileName)
    : storage_(storage), fileName_(std::move(fileName)) {
    load();
}

void Preferences::load() {
    auto text = storage_.read(fileName_);
    if (!text) {
        return;
    }
    // With exceptions switched off, malformed text gives a discarded value, which is not an
    // object, so it ends in the same warning as a file holding, say, a list.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Log::warning("preferences file is not a JSON object, starting empty: " + fileName_);
        return;
    }
    // Stored as {"key": {"i": 1}} / {"f": 1.5} / {"s": "text"} so the type survives.
    for (auto& [key, entry] : doc.items()) {
        if (!entry.is_object()) {
            continue;
        }
        if (auto it = entry.find("i"); it != entry.end() && it->is_number_integer()) {
            values_[key] = it->get<int>();
        } else if (auto f = entry.find("f"); f != entry.end() && f->is_number()) {
            // is_number takes integers too, so {"f": 2} loads as 2.0f, while {"i": 1.5} fits no
            // branch and is left out of the map, and so out of the next save.
            values_[key] = f->get<float>();
        } else if (auto s = entry.find("s"); s != entry.end() && s->is_string()) {
            values_[key] = s->get<std::string>();
        }
    }
}

void Preferences::save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value)) {
            doc[key] = {{"i", *i}};
        } else if (auto* f = std::get_if<float>(&value)) {
            doc[key] = {{"f", *f}};
        } else {
            doc[key] = {{"s", std::get<std::string>(value)}};
        }
    }
    lastSaveOk_ = storage_.write(fileName_, doc.dump(1));
    if (!lastSaveOk_) {
        Log::warning("cannot save preferences: " + storage_.error());
    }
}

bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int Preferences::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    // No conversion between kinds: after setFloat("volume", 0.5f), getInt("volume", 7) gives 7,
    // although hasKey is true.
    if (auto* i = std::get_if<int>(&it->second)) {
        return *i;
    }
    return fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    if (auto* f = std::get_if<float>(&it->second)) {
        return *f;
    }
    return fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::string(fallback);
    }
    if (auto* s = std::get_if<std::string>(&it->second)) {
        return *s;
    }
    return std::string(fallback);
}

void Preferences::setInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    save();
}

void Preferences::setFloat(std::string_view key, float value) {
    values_[std::string(key)] = value;
    save();
}

void Preferences::setString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    save();
}

void Preferences::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // An absent key causes no write, so lastSaveOk_ keeps the outcome of the last real save.
    if (it != values_.end()) {
        values_.erase(it);
        save();
    }
}

void Preferences::deleteAll() {
    values_.clear();
    save();
}

}  // namespace engine
