/*
 * Holds the pictures of the level pieces as text and turns them into sprites on demand. The text
 * is parsed once, on first use, into a sheet that later calls share, and single sprites are handed
 * out as pointers into that sheet. Pictures that replace one another are drawn around the same
 * origin: both goals have posts from -6.2 to -5.7 and from 5.7 to 6.2, so breaking the goal leaves
 * the posts where they were.
 */
#include "game/level/LevelArt.h"

#include <stdexcept>
#include <string>

namespace Trelvex {

namespace {

// Kept as data, in the vector sprite format of docs/rendering.md.
constexpr const char* kSheet = R"({"sprites": [
 {"name": "barrel", "shapes": [
  {"type": "rect", "rect": [-0.9, -1.2, 1.8, 2.4], "radius": 0.25, "color": "#C0392B"},
  {"type": "rect", "rect": [-0.95, -0.75, 1.9, 0.22], "color": "#7B241C"},
  {"type": "rect", "rect": [-0.95, 0.55, 1.9, 0.22], "color": "#7B241C"},
  {"type": "polygon", "points": [[-0.35, -0.35], [0.35, -0.35], [0, 0.3]], "color": "#F4D03F"},
  {"type": "rect", "rect": [-0.06, -0.25, 0.12, 0.3], "color": "#1C1C1C"}]},
 {"name": "barrel-pressurized", "shapes": [
  {"type": "circle", "radius": 1.7, "color": "#FF6A0040"},
  {"type": "rect", "rect": [-1.0, -1.25, 2.0, 2.5], "radius": 0.3, "color": "#E74C3C"},
  {"type": "rect", "rect": [-1.05, -0.75, 2.1, 0.22], "color": "#F39C12"},
  {"type": "rect", "rect": [-1.05, 0.55, 2.1, 0.22], "color": "#F39C12"},
  {"type": "polygon", "points": [[-0.35, -0.35], [0.35, -0.35], [0, 0.3]], "color": "#FFFFFF"}]},
 {"name": "barrel-exploded", "shapes": [
  {"type": "polygon", "points": [[-0.9, -1.2], [0.9, -1.2], [0.8, -0.5], [0.4, -0.8], [0.1, -0.3],
   [-0.3, -0.7], [-0.8, -0.4]], "color": "#2B2B2B"},
  {"type": "circle", "center": [0.2, -0.9], "radius": 0.25, "color": "#555555"}]},
 {"name": "goal", "shapes": [
  {"type": "rect", "rect": [-6.2, -10, 0.5, 18], "color": "#EEEEEE"},
  {"type": "rect", "rect": [5.7, -10, 0.5, 18], "color": "#EEEEEE"},
  {"type": "rect", "rect": [-5.8, 5, 11.6, 2.6], "color": "#1C1C1C"},
  {"type": "rect", "rect": [-5.8, 5, 1.45, 1.3], "color": "#FFFFFF"},
  {"type": "rect", "rect": [-2.9, 5, 1.45, 1.3], "color": "#FFFFFF"},
  {"type": "rect", "rect": [0.0, 5, 1.45, 1.3], "color": "#FFFFFF"},
  {"type": "rect", "rect": [2.9, 5, 1.45, 1.3], "color": "#FFFFFF"},
  {"type": "rect", "rect": [-4.35, 6.3, 1.45, 1.3], "color": "#FFFFFF"},
  {"type": "rect", "rect": [-1.45, 6.3, 1.45, 1.3], "color": "#FFFFFF"},
  {"type": "rect", "rect": [1.45, 6.3, 1.45, 1.3], "color": "#FFFFFF"},
  {"type": "rect", "rect": [4.35, 6.3, 1.45, 1.3], "color": "#FFFFFF"}]},
 {"name": "goal-broken", "shapes": [
  {"type": "rect", "rect": [-6.2, -10, 0.5, 18], "color": "#EEEEEE"},
  {"type": "rect", "rect": [5.7, -10, 0.5, 18], "color": "#EEEEEE"},
  {"type": "polygon", "points": [[-5.8, 7.6], [-5.8, 5], [-0.6, 2.2], [-0.2, 3.4]], "color": "#1C1C1C"},
  {"type": "polygon", "points": [[5.8, 7.6], [5.8, 5], [0.9, 1.6], [0.4, 2.9]], "color": "#1C1C1C"},
  {"type": "polygon", "points": [[-5.8, 6.3], [-4.4, 5.5], [-4.0, 6.8]], "color": "#FFFFFF"},
  {"type": "polygon", "points": [[5.8, 6.3], [4.4, 5.4], [4.1, 6.6]], "color": "#FFFFFF"}]},
 {"name": "sign", "shapes": [
  {"type": "rect", "rect": [-0.15, -3, 0.3, 3], "color": "#6E4B2A"},
  {"type": "rect", "rect": [-3.5, 0, 7, 3], "radius": 0.3, "color": "#F4D03F"},
  {"type": "polyline", "points": [[-3.3, 0.2], [3.3, 0.2], [3.3, 2.8], [-3.3, 2.8]],
   "width": 0.15, "closed": true, "color": "#1C1C1C"},
  {"type": "polygon", "points": [[-1.5, 1.0], [1.0, 1.0], [1.0, 0.6], [2.0, 1.5], [1.0, 2.4],
   [1.0, 2.0], [-1.5, 2.0]], "color": "#1C1C1C"}]},
 {"name": "eagle", "shapes": [
  {"type": "polygon", "points": [[-2.2, 0.2], [-0.5, 0.5], [0, 1.6], [0.5, 0.5], [2.2, 0.2],
   [0.5, -0.1], [0, -0.5], [-0.5, -0.1]], "color": "#5D4037"},
  {"type": "circle", "center": [0, 0.7], "radius": 0.3, "color": "#FFFFFF"},
  {"type": "polygon", "points": [[-0.1, 0.6], [0.1, 0.6], [0, 0.3]], "color": "#F4D03F"}]},
 {"name": "grass", "shapes": [
  {"type": "polygon", "points": [[-0.5, 0], [-0.7, 1.2], [-0.25, 0.35], [0, 1.6], [0.2, 0.35],
   [0.65, 1.1], [0.5, 0]], "color": "#4E8F2A"},
  {"type": "polygon", "points": [[-0.2, 0], [-0.3, 0.9], [0, 0.3], [0.3, 0.9], [0.2, 0]],
   "color": "#6DB33F"}]},
 {"name": "tree", "shapes": [
  {"type": "rect", "rect": [-0.35, 0, 0.7, 4.5], "color": "#6E4B2A"},
  {"type": "circle", "center": [0, 5.2], "radius": 2.4, "color": "#2E7D32"},
  {"type": "circle", "center": [-1.4, 4.3], "radius": 1.6, "color": "#388E3C"},
  {"type": "circle", "center": [1.4, 4.4], "radius": 1.7, "color": "#43A047"}]}
]})";

}  // namespace

// Returns the one shared sheet, parsing the text on the first call. The static local makes that
// first call thread-safe and keeps the sheet alive until the program ends.
std::shared_ptr<const engine::VectorSpriteSheet> levelArt() {
    static const std::shared_ptr<const engine::VectorSpriteSheet> sheet = [] {
        std::string error;
        auto parsed = engine::parseVectorSpriteSheet(kSheet, &error);
        if (!parsed) {
            // The text is compiled in, so a parse error is a mistake in the program, not in a
            // scene, and is thrown as a logic error with the parser's message. A throw leaves the
            // static unset, so the next call would parse again.
            throw std::logic_error("level art: " + error);
        }
        return std::make_shared<const engine::VectorSpriteSheet>(std::move(*parsed));
    }();
    return sheet;
}

// Looks a sprite up by name in the shared sheet. Repeated calls with one name give pointers to the
// same sprite, so callers may compare them by pointer, as GoalBreaker::broken() does.
std::shared_ptr<const engine::VectorSprite> levelSprite(std::string_view name) {
    auto sheet = levelArt();
    const engine::VectorSprite* sprite = sheet->find(name);
    // The aliasing constructor points at the sprite but shares ownership of the whole sheet, so
    // nothing is copied and the sprite cannot outlive its storage. A separate shared_ptr made from
    // the raw pointer would try to delete a part of the sheet.
    return sprite != nullptr ? std::shared_ptr<const engine::VectorSprite>(sheet, sprite) : nullptr;
}

}  // namespace Trelvex
