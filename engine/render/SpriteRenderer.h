#pragma once
#include <memory>

#include "engine/render/Renderer2D.h"
#include "engine/render/VectorSprite.h"

namespace engine {

// Draws a vector sprite at its object, tinted by `color` (alpha included).
class SpriteRenderer final : public Renderer2D {
public:
    std::shared_ptr<const VectorSprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    bool monochrome = false;  // every shape in `color`, shaded by its own brightness

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }

    void draw(WorldDrawContext& context) override;
    Rect worldBounds() const override;
};

}  // namespace engine
