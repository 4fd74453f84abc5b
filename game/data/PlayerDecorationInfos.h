#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/VectorSprite.h"
#include "engine/scene/Math.h"
#include "game/data/PlayerDecoration.h"

namespace Trelvex {

// The hat catalogue (assets/hats/PlayerDecorationInfos.json, written by assets/hats/hats.py):
// the hats the store offers, in its order, each with its price and its picture placed on the
// rider's hat mount.
class PlayerDecorationInfos final {
public:
    struct Info {
        PlayerDecoration Id = PlayerDecoration::BeachHat;
        int32_t costInCoins = 0;
        std::string name;
        // The model: drawn on the rider's head, and turning in the store.
        std::shared_ptr<const engine::VectorSprite> sprite;
        engine::Vec3 Position;
        float Rotation = 0.0f;  // degrees about the view axis
        engine::Vec3 Scale{1.0f, 1.0f, 1.0f};
    };
    std::vector<Info> Infos;

    // The first entry of that hat, or null.
    const Info* GetDecoInfo(PlayerDecoration id) const;
    // The place of that hat in the store's order, or -1.
    int indexOf(PlayerDecoration id) const;

    // Nothing, with `error` saying why, for a catalogue that does not parse, names a hat the
    // game does not know, twice, or a picture that is not there, or asks a negative price.
    static std::optional<PlayerDecorationInfos> parse(std::string_view json, std::string* error);
    static std::optional<PlayerDecorationInfos> load(const std::filesystem::path& file,
                                                     std::string* error);

private:
    std::shared_ptr<const engine::VectorSpriteSheet> sheet_;
};

// The catalogue the game's content folder holds, or null (with a warning in the log) when it
// is missing or broken: the rider then wears no hat and the store has nothing to sell.
std::shared_ptr<const PlayerDecorationInfos> loadHatCatalogue(
    const std::filesystem::path& contentFolder);

}  // namespace Trelvex
