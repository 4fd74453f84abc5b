/*
 * Builds a theme from two JSON texts and answers lookups by name. load() reads both files of a
 * folder and passes the texts to parse(), which takes the palette and font sizes first and the
 * icon sheet second. The first failure ends the chain, and its message goes back through the
 * optional error pointer, gaining a prefix on the way. A half-filled theme does not get out,
 * because parse() returns its local object after both texts were accepted.
 */
#include "engine/assets/UiTheme.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

// An empty file gives an empty string, not nullopt, so it is reported later as malformed JSON and
// not as unreadable.
std::optional<std::string> readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool parseTheme(std::string_view text, UiTheme& theme, std::string& error) {
    // The last argument turns exceptions off: bad syntax comes back as a discarded value, which
    // the next test catches.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "theme: not a JSON object";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "comment")
            continue;
        if (key == "colors" && value.is_object()) {
            for (const auto& [name, hex] : value.items()) {
                const auto c = hex.is_string() ? Color::parseHex(hex.get<std::string>())
                                               : std::optional<Color>();
                if (!c) {
                    error = "theme: /colors/" + name + ": expected \"#RRGGBB[AA]\"";
                    return false;
                }
                theme.colors.insert_or_assign(name, *c);
            }
        } else if (key == "fontSizes" && value.is_object()) {
            for (const auto& [name, size] : value.items()) {
                // The test uses the float that will be stored, so 1e-60, above 0 as a double,
                // rounds to 0 and is refused.
                if (!size.is_number() || !(size.get<float>() > 0.0f)) {
                    error = "theme: /fontSizes/" + name + ": expected a number above 0";
                    return false;
                }
                theme.fontSizes.insert_or_assign(name, size.get<float>());
            }
        } else {
            // A known key with the wrong type lands here too, such as "colors": [], because the
            // type test is part of the branch condition.
            error = "theme: /" + key + ": unknown or malformed field";
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<const VectorSprite> UiTheme::icon(std::string_view name) const {
    const VectorSprite* sprite = icons ? icons->find(name) : nullptr;
    if (!sprite)
        return nullptr;
    // The aliasing constructor points at the sprite but counts references on the sheet.
    return std::shared_ptr<const VectorSprite>(icons, sprite);
}

const Color* UiTheme::color(std::string_view name) const {
    const auto it = colors.find(name);
    // The pointer leads into the map, so it must not outlive the theme.
    return it == colors.end() ? nullptr : &it->second;
}

const float* UiTheme::fontSize(std::string_view name) const {
    const auto it = fontSizes.find(name);
    return it == fontSizes.end() ? nullptr : &it->second;
}

std::optional<UiTheme> UiTheme::parse(std::string_view themeJson, std::string_view iconsJson,
                                      std::string* error) {
    UiTheme theme;
    std::string why;
    if (!parseTheme(themeJson, theme, why)) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    auto sheet = parseVectorSpriteSheet(iconsJson, &why);
    if (!sheet) {
        if (error)
            *error = "icons: " + why;
        return std::nullopt;
    }
    theme.icons = std::make_shared<const VectorSpriteSheet>(std::move(*sheet));
    return theme;
}

std::optional<UiTheme> UiTheme::load(const std::filesystem::path& folder, std::string* error) {
    const auto themePath = folder / "theme.json";
    const auto iconsPath = folder / "icons.json";
    const auto themeText = readText(themePath);
    const auto iconsText = readText(iconsPath);
    if (!themeText || !iconsText) {
        // When both files are unreadable, theme.json is the one named.
        if (error)
            *error = "cannot read " + (themeText ? iconsPath : themePath).string();
        return std::nullopt;
    }
    std::string why;
    auto theme = parse(*themeText, *iconsText, &why);
    if (!theme && error)
        *error = folder.string() + ": " + why;
    return theme;
}

}  // namespace engine
