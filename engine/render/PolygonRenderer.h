#pragma once
#include <span>
#include <vector>

#include "engine/render/Renderer2D.h"

namespace engine {

// A filled outline in local units (terrain, platforms), with an optional line along it. The
// triangulation is made when the points are set, not every frame.
class PolygonRenderer final : public Renderer2D {
public:
    Color color = Color::white();
    Color outlineColor = Color::black();
    float outlineWidth = 0.0f;  // local units; 0 = no outline
    bool outlineClosed = true;

    void setPoints(std::vector<Vec2> points);
    const std::vector<Vec2>& points() const { return points_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }

    void draw(WorldDrawContext& context) override;
    Rect worldBounds() const override;

private:
    std::vector<Vec2> points_;
    std::vector<uint32_t> triangles_;
    bool convex_ = false;
    Rect localBounds_;
};

}  // namespace engine
