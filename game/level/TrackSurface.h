#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Renderer2D.h"

namespace Trelvex {

// The riding surface of a terrain drawn over its plain fill: a lighter cap along the top, a
// thin dark line under the cap and a quiet pattern of strata and stones below, all in tones
// of the terrain's own fill and edge colours, so that speed shows even on flat ground.
class TrackSurface final : public engine::Renderer2D {
public:
    // The cap's thickness in world units, about a tenth of a wheel's radius and a bit.
    static constexpr float kCapThickness = 0.36f;

    // `outline` is the terrain's filled outline in this object's space; the riding surface is
    // the run of its points above its lowest line. `seed` places the stones.
    void build(std::span<const engine::Vec2> outline, engine::Color fill, engine::Color edge,
               uint64_t seed);

    void draw(engine::WorldDrawContext& context) override;
    engine::Rect worldBounds() const override;

    // The riding surface found in the outline, left to right as given.
    const std::vector<engine::Vec2>& surface() const { return surface_; }
    engine::Color capColor() const { return capColor_; }

private:
    // A band along the surface between two depths, split into runs so that only the runs in
    // view are drawn.
    struct Band {
        std::vector<engine::Vec2> points;  // two per surface point: upper, lower
        std::vector<uint32_t> indices;     // six per segment
        engine::Color color;
    };
    struct Stone {
        float x0 = 0, x1 = 0;
        uint32_t first = 0;  // into stonePoints_, kStoneCorners each
        engine::Color color;
    };
    static constexpr uint32_t kStoneCorners = 7;
    static constexpr size_t kRun = 16;
    static constexpr size_t kPatternBands = 2;  // the first bands, drawn under the stones

    void addBand(float depthFrom, float depthTo, float wave, engine::Color color);

    std::vector<engine::Vec2> surface_;
    std::vector<engine::Vec2> normals_;
    std::vector<float> runMinX_, runMaxX_;
    std::vector<Band> bands_;
    std::vector<Stone> stones_;
    std::vector<engine::Vec2> stonePoints_;
    engine::Color capColor_;
    engine::Rect localBounds_;
};

// Lighter or darker tones of a colour, amount in -1..1 (towards white or black).
engine::Color shadeColor(engine::Color c, float amount);
// Relative brightness in 0..1.
float brightness(engine::Color c);

}  // namespace Trelvex
