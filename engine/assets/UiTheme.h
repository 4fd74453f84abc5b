#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/VectorSprite.h"

namespace engine {

// What UI layouts may name instead of spelling out: the icon sheet (Image "icon",
// <sprite name=…> in labels), the colours of the palette and the steps of the font-size
// scale. One place for the look, so screens stay consistent.
struct UiTheme {
    std::shared_ptr<const VectorSpriteSheet> icons = std::make_shared<VectorSpriteSheet>();
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> fontSizes;

    // A sprite of the icon sheet sharing the sheet's lifetime; null when there is none.
    std::shared_ptr<const VectorSprite> icon(std::string_view name) const;
    const Color* color(std::string_view name) const;
    const float* fontSize(std::string_view name) const;

    // "theme.json" ({"colors": {name: "#RRGGBB[AA]"}, "fontSizes": {name: number}}) and the
    // icon sheet "icons.json" of a folder. Nothing, with `error` naming the file, when either
    // is missing or malformed.
    static std::optional<UiTheme> load(const std::filesystem::path& folder, std::string* error);
    static std::optional<UiTheme> parse(std::string_view themeJson, std::string_view iconsJson,
                                        std::string* error);
};

}  // namespace engine
