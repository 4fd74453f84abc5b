#pragma once
#include <optional>
#include <vector>

#include "engine/render/Renderer2D.h"

namespace Trelvex {

// A layer of scenery that moves at its own share of the camera's motion: 0.1 for far
// mountains, 0.6 for props just behind the track, 1.1 for a tuft passing in front of the
// bike. The offset is worked out while drawing, from the camera being drawn for, so the layer
// never lags behind the camera and nothing of the ride's state depends on it.
class DepthLayer final : public engine::Renderer2D {
public:
    float rate = 1.0f;
    // Foreground pieces stand on the bottom edge of the view rather than at a height.
    bool onViewBottom = false;

    void addPiece(std::vector<engine::Vec2> points, engine::Color color);
    size_t pieceCount() const { return pieces_.size(); }

    // Where this layer's space sits against the world for a camera at `camera`: the layer
    // keeps `rate` of the camera's motion since it was first drawn.
    engine::Vec2 offsetFor(engine::Vec2 camera) const;

    void draw(engine::WorldDrawContext& context) override;

private:
    struct Piece {
        std::vector<engine::Vec2> points;
        std::vector<uint32_t> triangles;
        engine::Color color;
        float x0 = 0, x1 = 0;
        bool convex = false;
    };
    std::vector<Piece> pieces_;
    mutable std::optional<engine::Vec2> reference_;
};

// A sky in three stops from the zenith to the haze at the horizon, filling whatever the
// camera sees.
class SkyGradient final : public engine::Renderer2D {
public:
    engine::Color top, middle, horizon;
    void draw(engine::WorldDrawContext& context) override;
};

}  // namespace Trelvex
