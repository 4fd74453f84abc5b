#pragma once
#include "engine/render/Renderer2D.h"

namespace engine {

// A round light: a radial gradient added onto what is already drawn (additive blending), so
// overlapping lights brighten each other. Give it a sorting order above what it lights.
class Light2D final : public Renderer2D {
public:
    Color color = Color::white();
    float intensity = 1.0f;    // brightness at the centre
    float radius = 3.0f;       // world units where it fades to nothing
    float innerRadius = 0.0f;  // full brightness inside this radius

    void draw(WorldDrawContext& context) override;
    Rect worldBounds() const override;
};

}  // namespace engine
