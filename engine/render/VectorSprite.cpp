/*
 * Builds vector sprites from JSON and draws their shapes through a Painter. Loading reads the
 * whole file, parses it and checks each shape; a failed check throws, and the parse step turns
 * that into an empty optional and an error text. Polygons are triangulated and the bounds measured
 * once while loading, so drawing reuses stored results. Code that edits the shapes later has to
 * redo both, since polygons are drawn from the stored triangles and fitting relies on the stored
 * bounds.
 */
#include "engine/render/VectorSprite.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/render/Painter.h"
#include "engine/render/Triangulate.h"

namespace engine {
namespace {

using nlohmann::json;

// Parsing problems travel as this and become the `error` text at the boundary.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float number(const json& j, const char* what) {
    if (!j.is_number())
        throw FormatError(std::string(what) + " must be a number");
    return j.get<float>();
}

Vec2 point(const json& j, const char* what) {
    if (!j.is_array() || j.size() != 2)
        throw FormatError(std::string(what) + " must be [x, y]");
    return {number(j[0], what), number(j[1], what)};
}

// `minimum` counts the listed points, repeats included, so three equal points pass here and the
// polygon simply gets no triangles.
std::vector<Vec2> points(const json& j, size_t minimum) {
    if (!j.is_array())
        throw FormatError("points must be an array");
    std::vector<Vec2> out;
    out.reserve(j.size());
    for (const json& p : j) out.push_back(point(p, "point"));
    if (out.size() < minimum)
        throw FormatError("needs at least " + std::to_string(minimum) + " points");
    return out;
}

Color color(const json& shape) {
    if (!shape.contains("color"))
        return Color::white();
    const json& c = shape["color"];
    if (!c.is_string())
        throw FormatError("color must be a \"#RRGGBB[AA]\" string");
    const auto parsed = Color::parseHex(c.get<std::string>());
    if (!parsed)
        throw FormatError("bad color \"" + c.get<std::string>() + "\"");
    return *parsed;
}

VectorShape shapeFrom(const json& j) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        throw FormatError("every shape needs a \"type\"");
    const std::string type = j["type"].get<std::string>();
    VectorShape s;
    s.color = color(j);
    if (type == "polygon") {
        s.kind = VectorShape::Kind::Polygon;
        // A missing key becomes a null value, which points() rejects as not being an array, so no
        // separate check is needed.
        s.points = points(j.value("points", json()), 3);
        // The triangles are indices into points, so the two must change together.
        s.triangles = triangulatePolygon(s.points);
        if (j.contains("colors")) {
            const json& cs = j["colors"];
            if (!cs.is_array() || cs.size() != s.points.size())
                throw FormatError("colors must hold one colour per point");
            // Wrapped in a small object because color() looks its value up by key. Order is kept,
            // so pointColors[i] belongs to points[i].
            for (const json& c : cs) s.pointColors.push_back(color(json{{"color", c}}));
        }
    } else if (type == "circle") {
        s.kind = VectorShape::Kind::Circle;
        s.center = j.contains("center") ? point(j["center"], "center") : Vec2{};
        s.radius = number(j.value("radius", json()), "radius");
    } else if (type == "polyline") {
        s.kind = VectorShape::Kind::Polyline;
        s.points = points(j.value("points", json()), 2);
        s.width = j.contains("width") ? number(j["width"], "width") : 0.1f;
        s.closed = j.value("closed", false);
    } else if (type == "rect") {
        s.kind = VectorShape::Kind::Rect;
        const json& r = j.value("rect", json());
        if (!r.is_array() || r.size() != 4)
            throw FormatError("rect must be [x, y, width, height]");
        s.rect = {number(r[0], "rect"), number(r[1], "rect"), number(r[2], "rect"),
                  number(r[3], "rect")};
        s.radius = j.contains("radius") ? number(j["radius"], "radius") : 0.0f;
    } else {
        throw FormatError("unknown shape type \"" + type + "\"");
    }
    return s;
}

VectorSprite spriteFrom(const json& j) {
    if (!j.is_object())
        throw FormatError("a sprite must be an object");
    VectorSprite sprite;
    if (j.contains("name")) {
        if (!j["name"].is_string())
            throw FormatError("name must be a string");
        sprite.name = j["name"].get<std::string>();
    }
    if (!j.contains("shapes") || !j["shapes"].is_array())
        throw FormatError("a sprite needs a \"shapes\" array");
    for (const json& s : j["shapes"]) sprite.shapes.push_back(shapeFrom(s));
    sprite.computeBounds();
    return sprite;
}

// Runs `build` on the parsed text and turns two kinds of failure into nullopt: the library's
// exceptions, for bad syntax or a value of the wrong type, and FormatError from the checks above.
// Other exceptions pass through. `error` may be null and is written only on failure.
template <typename T, typename F>
std::optional<T> parse(std::string_view text, std::string* error, F&& build) {
    try {
        const json j = json::parse(text);
        return build(j);
    } catch (const json::exception& e) {
        if (error)
            *error = std::string("vector sprite JSON: ") + e.what();
    } catch (const FormatError& e) {
        if (error)
            *error = std::string("vector sprite: ") + e.what();
    }
    return std::nullopt;
}

std::optional<std::string> readWhole(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

template <typename T, typename Parse>
std::optional<T> loadFile(const std::string& path, std::string* error, Parse&& parseText) {
    const auto text = readWhole(path, error);
    if (!text)
        return std::nullopt;
    // The parser writes to a local string so the path can be put in front, as in "a.json: vector
    // sprite: point must be [x, y]". A read failure has already filled `error` and returned above.
    std::string why;
    auto result = parseText(*text, &why);
    if (!result && error)
        *error = path + ": " + why;
    return result;
}

}  // namespace

// Starts with an inside-out box that the first point replaces, so if nothing grows it, x0 stays
// above x1 and the bounds become an empty Rect.
void VectorSprite::computeBounds() {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = -x0, y1 = -x0;
    auto grow = [&](Vec2 p, float r) {
        x0 = std::min(x0, p.x - r);
        y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r);
        y1 = std::max(y1, p.y + r);
    };
    for (const VectorShape& s : shapes) {
        switch (s.kind) {
            case VectorShape::Kind::Polygon:
                for (Vec2 p : s.points) grow(p, 0);
                break;
            case VectorShape::Kind::Polyline:
                // The stroke reaches half its width to each side of the line: points (0, 0) and
                // (4, 0) with width 1 give x from -0.5 to 4.5 and y from -0.5 to 0.5.
                for (Vec2 p : s.points) grow(p, s.width * 0.5f);
                break;
            case VectorShape::Kind::Circle:
                grow(s.center, s.radius);
                break;
            case VectorShape::Kind::Rect:
                grow({s.rect.x, s.rect.y}, 0);
                grow({s.rect.xMax(), s.rect.yMax()}, 0);
                break;
        }
    }
    bounds = x0 <= x1 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

void VectorSprite::draw(Painter& painter, Color tint) const {
    for (const VectorShape& s : shapes) {
        const Color c = s.color * tint;
        switch (s.kind) {
            case VectorShape::Kind::Polygon:
                // With colours per point the shape's own colour is left out and the bare tint is
                // passed, unlike the branch below.
                if (!s.pointColors.empty())
                    painter.fillTriangles(s.points, s.triangles, s.pointColors, tint);
                else
                    painter.fillTriangles(s.points, s.triangles, c);
                break;
            case VectorShape::Kind::Circle:
                painter.fillCircle(s.center, s.radius, c);
                break;
            case VectorShape::Kind::Polyline:
                painter.strokePolyline(s.points, s.width, c, s.closed);
                break;
            case VectorShape::Kind::Rect:
                painter.fillRoundedRect(s.rect, s.radius, c);
                break;
        }
    }
}

void VectorSprite::drawMonochrome(Painter& painter, Color tint) const {
    for (const VectorShape& s : shapes) {
        // The weights add up to 1, so for channels from 0 to 1 the brightness lies there too and k
        // runs from 0.45 to 1: a black shape still keeps 0.45 of the tint. Pure red gives 0.3, so
        // k = 0.45 + 0.165 = 0.615. Point colours play no part here.
        const float lum = 0.3f * s.color.r + 0.59f * s.color.g + 0.11f * s.color.b;
        const float k = 0.45f + 0.55f * lum;
        const Color c{tint.r * k, tint.g * k, tint.b * k, tint.a * s.color.a};
        switch (s.kind) {
            case VectorShape::Kind::Polygon:
                painter.fillTriangles(s.points, s.triangles, c);
                break;
            case VectorShape::Kind::Circle:
                painter.fillCircle(s.center, s.radius, c);
                break;
            case VectorShape::Kind::Polyline:
                painter.strokePolyline(s.points, s.width, c, s.closed);
                break;
            case VectorShape::Kind::Rect:
                painter.fillRoundedRect(s.rect, s.radius, c);
                break;
        }
    }
}

void VectorSprite::drawFitted(Painter& painter, const Rect& box, Color tint) const {
    if (bounds.width <= 0.0f || bounds.height <= 0.0f)
        return;
    // The smaller ratio fits both sides without distortion. Bounds of 2 by 1 in a 10 by 10 box
    // give min(5, 10) = 5, so the sprite is drawn 10 by 5, and the offset puts its centre on the
    // box's centre.
    const float scale = std::min(box.width / bounds.width, box.height / bounds.height);
    const Vec2 offset = box.center() - bounds.center() * scale;
    const Affine2 saved = painter.transform();
    // Points are scaled first, then moved, then taken through the caller's transform, so `box` is
    // in the caller's coordinates.
    painter.setTransform(saved * Affine2::translation(offset) * Affine2::scaling({scale, scale}));
    draw(painter, tint);
    painter.setTransform(saved);
}

// Searches from the front, so the first of two sprites with one name wins. The pointer refers into
// the sheet and must not outlive it or a change to its sprites.
const VectorSprite* VectorSpriteSheet::find(std::string_view name) const {
    for (const VectorSprite& s : sprites)
        if (s.name == name)
            return &s;
    return nullptr;
}

std::optional<VectorSprite> parseVectorSprite(std::string_view json, std::string* error) {
    return parse<VectorSprite>(json, error, [](const nlohmann::json& j) { return spriteFrom(j); });
}

std::optional<VectorSpriteSheet> parseVectorSpriteSheet(std::string_view json, std::string* error) {
    return parse<VectorSpriteSheet>(json, error, [](const nlohmann::json& j) {
        if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array())
            throw FormatError("a sheet needs a \"sprites\" array");
        VectorSpriteSheet sheet;
        // One bad sprite throws out of the loop and fails the whole sheet.
        for (const nlohmann::json& s : j["sprites"]) sheet.sprites.push_back(spriteFrom(s));
        return sheet;
    });
}

std::optional<VectorSprite> loadVectorSprite(const std::string& path, std::string* error) {
    return loadFile<VectorSprite>(path, error, parseVectorSprite);
}

std::optional<VectorSpriteSheet> loadVectorSpriteSheet(const std::string& path,
                                                       std::string* error) {
    return loadFile<VectorSpriteSheet>(path, error, parseVectorSpriteSheet);
}

}  // namespace engine
