#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Geometry.h"

namespace engine {

// Pixel space of a backend: origin at the top-left of the output, y down, in pixels.
struct PixelVertex {
    Vec2 position;
    Color color;
};

enum class BlendMode { Alpha, Additive };

enum class FontWeight { Regular, Bold };

struct TextStyle {
    int pixelSize = 32;
    FontWeight weight = FontWeight::Regular;
    constexpr bool operator==(const TextStyle&) const = default;
};

struct TextSize {
    int width = 0;
    int height = 0;
};

// Measures text; the layout code needs only this, so it can be tested without a backend.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual TextSize measureText(const TextStyle& style, std::string_view utf8) = 0;
    // Distance between two baselines.
    virtual int lineHeight(const TextStyle& style) = 0;
};

// RGBA bytes, row by row from the top.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Color pixel(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return Color::rgba8(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
    }
};

// What every backend can draw. Everything is in pixel space; cameras and canvases map their
// own spaces into it (see Painter).
class IRenderer : public ITextMeasurer {
public:
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void clear(Color color) = 0;
    // Triangles with per-vertex colours; indices three per triangle.
    virtual void drawTriangles(const std::vector<PixelVertex>& vertices,
                               const std::vector<uint32_t>& indices, BlendMode blend) = 0;
    // An axis-aligned rectangle in pixels; much cheaper than two triangles on software
    // rasterisers.
    virtual void fillRect(const Rect& pixels, Color color, BlendMode blend) = 0;
    // Whether fillConvex is cheaper than the same outline in triangles: a software rasteriser
    // fills one span per row of the whole outline. Batching backends say no, and the painter
    // hands them triangles in its batch instead.
    virtual bool fillsConvexDirectly() const { return false; }
    // A convex outline in pixels, one colour (only called when fillsConvexDirectly).
    virtual void fillConvex(std::span<const Vec2> pixels, Color color, BlendMode blend) {
        (void)pixels;
        (void)color;
        (void)blend;
    }
    // A disc in pixels, one colour (only called when fillsConvexDirectly).
    virtual void fillDisc(Vec2 centre, float radius, Color color, BlendMode blend) {
        (void)centre;
        (void)radius;
        (void)color;
        (void)blend;
    }
    // Text with its top-left corner at `topLeft`, multiplied by `color`.
    virtual void drawText(const TextStyle& style, std::string_view utf8, Vec2 topLeft,
                          Color color) = 0;
    // Limits drawing to a rectangle (pixels); nothing lifts the limit.
    virtual void setClip(std::optional<Rect> clip) = 0;

    // The pixels drawn so far this frame.
    virtual PixelBuffer readPixels() = 0;
    // Writes the pixels drawn so far this frame as a PNG; false with `error` on failure.
    virtual bool saveScreenshot(const std::string& path, std::string* error) = 0;
    // Shows the frame (a window backend) and ends it.
    virtual void present() = 0;
};

}  // namespace engine
