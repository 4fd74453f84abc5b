#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Turns shapes into triangles for a backend. Shapes are given in a local space that the
// current transform maps into pixels, so a vector sprite, a terrain polygon or a UI panel is
// drawn by setting the transform of its space and calling the shape functions. Triangles are
// batched until the blend mode changes, text is drawn or flush() is called.
class Painter final {
public:
    explicit Painter(IRenderer& renderer) : renderer_(renderer) {}
    ~Painter() { flush(); }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    IRenderer& renderer() { return renderer_; }

    void setTransform(const Affine2& localToPixel) { transform_ = localToPixel; }
    const Affine2& transform() const { return transform_; }
    void setBlend(BlendMode blend);

    // Any simple polygon; concave outlines are triangulated.
    void fillPolygon(std::span<const Vec2> points, Color color);
    // A polygon already split into triangles (see triangulatePolygon), for outlines that are
    // drawn every frame and change rarely.
    void fillTriangles(std::span<const Vec2> points, std::span<const uint32_t> indices,
                       Color color);
    // The same shaded between per-point colours (one per point), each multiplied by `tint`.
    void fillTriangles(std::span<const Vec2> points, std::span<const uint32_t> indices,
                       std::span<const Color> colors, Color tint);
    void fillConvex(std::span<const Vec2> points, Color color);
    void fillCircle(Vec2 center, float radius, Color color);
    void fillRect(const Rect& rect, Color color);
    void fillRoundedRect(const Rect& rect, float radius, Color color);
    // A line of the given width (local units) through the points, mitred at the corners.
    void strokePolyline(std::span<const Vec2> points, float width, Color color, bool closed);
    // A disc fading from `inner` at the centre to `outer` at the rim.
    void fillRadialGradient(Vec2 center, float radius, Color inner, Color outer);
    // The ring between two radii, fading from `inner` at the inner rim to `outer`.
    void fillRing(Vec2 center, float innerRadius, float outerRadius, Color inner, Color outer);

    // Text whose top-left corner is at the local point (text is never rotated).
    void drawText(const TextStyle& style, std::string_view utf8, Vec2 localTopLeft, Color color);

    void flush();
    size_t flushCount() const { return flushes_; }

private:
    uint32_t add(Vec2 local, Color color);
    int circleSegments(float radius) const;

    IRenderer& renderer_;
    Affine2 transform_;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<PixelVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Vec2> scratch_;
    std::vector<Vec2> pixels_;  // an outline handed to the backend whole
    size_t flushes_ = 0;
};

}  // namespace engine
