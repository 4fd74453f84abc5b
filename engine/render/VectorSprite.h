#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Geometry.h"

namespace engine {

class Painter;

// One shape of a vector drawing, in the sprite's local units.
struct VectorShape {
    enum class Kind { Polygon, Circle, Polyline, Rect };
    Kind kind = Kind::Polygon;
    Color color;
    std::vector<Vec2> points;         // polygon outline or polyline points
    std::vector<uint32_t> triangles;  // of a polygon, computed once at load
    std::vector<Color> pointColors;   // a polygon shaded between its points (else `color`)
    Vec2 center;                      // circle
    float radius = 0.0f;              // circle radius, rect corner radius
    float width = 0.0f;               // polyline width
    bool closed = false;              // polyline
    Rect rect;                        // rect
};

// Art as data: a list of filled polygons, circles, rectangles and lines drawn in order.
struct VectorSprite {
    std::string name;
    std::vector<VectorShape> shapes;
    Rect bounds;  // of all shapes, computed at load

    void computeBounds();
    // Draws through the painter's current transform, every colour multiplied by `tint`.
    void draw(Painter& painter, Color tint) const;
    // The same in the one colour `tint`, each shape lighter or darker by its own brightness, so
    // the picture stays readable as a single-hued silhouette.
    void drawMonochrome(Painter& painter, Color tint) const;
    // Draws scaled uniformly and centred to fit inside `box` (local units of the painter).
    void drawFitted(Painter& painter, const Rect& box, Color tint) const;
};

// An indexed set of sprites: the icons of rich text's <sprite=N>, the art of a level.
struct VectorSpriteSheet {
    std::vector<VectorSprite> sprites;
    const VectorSprite* at(int index) const {
        return index >= 0 && static_cast<size_t>(index) < sprites.size() ? &sprites[index]
                                                                         : nullptr;
    }
    const VectorSprite* find(std::string_view name) const;
};

// JSON forms (docs/rendering.md). Nothing, with `error` set, for malformed input.
std::optional<VectorSprite> parseVectorSprite(std::string_view json, std::string* error);
std::optional<VectorSpriteSheet> parseVectorSpriteSheet(std::string_view json, std::string* error);
// The same from a file; the error names the file.
std::optional<VectorSprite> loadVectorSprite(const std::string& path, std::string* error);
std::optional<VectorSpriteSheet> loadVectorSpriteSheet(const std::string& path, std::string* error);

}  // namespace engine
