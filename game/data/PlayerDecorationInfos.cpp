/*
 * Turns the hat catalogue's JSON into an ordered list of entries whose pictures come from one
 * shared sprite sheet. Loading reads the file and hands its text to the parser, which builds the
 * sheet first because each entry looks up its picture there. One bad entry rejects the whole
 * catalogue, and the reason travels back through the error string until the outermost loader logs
 * it and returns null.
 */
#include "game/data/PlayerDecorationInfos.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/platform/Log.h"

namespace Trelvex {

namespace {

using nlohmann::json;

float number(const json& j, const char* what) {
    if (!j.is_number()) {
        throw std::runtime_error(std::string(what) + " must be a number");
    }
    return j.get<float>();
}

// Reads an optional vector. A missing key gives the whole fallback, and a two-element array takes
// only z from it: a "Scale" of [2, 2] with fallback (1, 1, 1) becomes (2, 2, 1).
engine::Vec3 vec(const json& entry, const char* key, engine::Vec3 fallback) {
    if (!entry.contains(key)) {
        return fallback;
    }
    const json& v = entry[key];
    if (!v.is_array() || v.size() < 2 || v.size() > 3) {
        throw std::runtime_error(std::string(key) + " must be [x, y] or [x, y, z]");
    }
    return {number(v[0], key), number(v[1], key), v.size() == 3 ? number(v[2], key) : fallback.z};
}

}  // namespace

const PlayerDecorationInfos::Info* PlayerDecorationInfos::GetDecoInfo(PlayerDecoration id) const {
    const int i = indexOf(id);
    // The pointer refers into Infos, so it stays valid only while that vector is neither changed
    // nor destroyed.
    return i >= 0 ? &Infos[static_cast<size_t>(i)] : nullptr;
}

int PlayerDecorationInfos::indexOf(PlayerDecoration id) const {
    for (size_t i = 0; i < Infos.size(); ++i) {
        if (Infos[i].Id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::optional<PlayerDecorationInfos> PlayerDecorationInfos::parse(std::string_view text,
                                                                  std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return std::optional<PlayerDecorationInfos>();
    };
    // The false turns off exceptions: malformed text comes back as a discarded value, which the
    // next check reports.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return fail("the hat catalogue is not a JSON object");
    }
    if (!doc.contains("Infos") || !doc["Infos"].is_array()) {
        return fail("the hat catalogue needs an \"Infos\" array");
    }
    std::string why;
    // The sheet parser takes text, so the "sprites" member is wrapped in a document of its own and
    // dumped again. Without that member the sheet gets an empty array.
    auto sheet = engine::parseVectorSpriteSheet(
        json{{"sprites", doc.value("sprites", json::array())}}.dump(), &why);
    if (!sheet) {
        return fail("the hats' pictures: " + why);
    }
    PlayerDecorationInfos out;
    // The sheet moves to its final shared place before the loop, because the entries keep pointers
    // into it.
    out.sheet_ = std::make_shared<const engine::VectorSpriteSheet>(std::move(*sheet));
    std::set<int32_t> seen;
    try {
        for (const json& entry : doc["Infos"]) {
            if (!entry.is_object() || !entry.contains("Id") || !entry["Id"].is_number_integer()) {
                throw std::runtime_error("every hat needs an integer \"Id\"");
            }
            const auto id = entry["Id"].get<int32_t>();
            if (!isKnownDecoration(id)) {
                throw std::runtime_error("hat " + std::to_string(id) + " is not one of the game's");
            }
            // insert() reports false in second when the id is already in the set.
            if (!seen.insert(id).second) {
                throw std::runtime_error("hat " + std::to_string(id) + " is listed twice");
            }
            Info info;
            info.Id = static_cast<PlayerDecoration>(id);
            // A missing price means 0, but one of a non-numeric type makes value() throw, which
            // the catch below turns into an error like the explicit checks.
            info.costInCoins = entry.value("costInCoins", 0);
            if (info.costInCoins < 0) {
                throw std::runtime_error("hat " + std::to_string(id) + " has a negative price");
            }
            info.name = entry.value("name", std::string());
            const std::string sprite = entry.value("sprite", std::string());
            const engine::VectorSprite* picture = out.sheet_->find(sprite);
            if (picture == nullptr) {
                throw std::runtime_error("hat " + std::to_string(id) + ": no picture named \"" +
                                         sprite + "\"");
            }
            // This pointer aims at the single picture but shares ownership of the whole sheet, so
            // a copied Info can outlive the catalogue without its picture dangling.
            info.sprite = std::shared_ptr<const engine::VectorSprite>(out.sheet_, picture);
            info.Position = vec(entry, "Position", {});
            info.Rotation =
                entry.contains("Rotation") ? number(entry["Rotation"], "Rotation") : 0.0f;
            info.Scale = vec(entry, "Scale", {1.0f, 1.0f, 1.0f});
            out.Infos.push_back(std::move(info));
        }
    } catch (const std::exception& e) {
        // The entries read so far are discarded with out, so a caller never sees a partial
        // catalogue.
        return fail(e.what());
    }
    return out;
}

std::optional<PlayerDecorationInfos> PlayerDecorationInfos::load(const std::filesystem::path& file,
                                                                 std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error != nullptr) {
            *error = "cannot read " + file.string();
        }
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto infos = parse(text.str(), error);
    // Puts the file's path in front of the parser's reason, which does not know where the text
    // came from.
    if (!infos && error != nullptr) {
        *error = file.string() + ": " + *error;
    }
    return infos;
}

std::shared_ptr<const PlayerDecorationInfos> loadHatCatalogue(
    const std::filesystem::path& contentFolder) {
    std::string error;
    auto infos =
        PlayerDecorationInfos::load(contentFolder / "hats" / "PlayerDecorationInfos.json", &error);
    if (!infos) {
        engine::Log::warning("no hats: " + error);
        return nullptr;
    }
    return std::make_shared<const PlayerDecorationInfos>(std::move(*infos));
}

}  // namespace Trelvex
