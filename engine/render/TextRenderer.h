#pragma once
#include <string>

#include "engine/render/Renderer2D.h"
#include "engine/render/TextBlock.h"

namespace engine {

// Text placed in the world: a box of `size` world units whose `pivot` (fractions of the box)
// sits at the object. The font size is in world units too, so it zooms with the camera. Text
// keeps upright; the object's rotation is not applied.
class TextRenderer final : public Renderer2D {
public:
    Color color = Color::white();
    float fontSize = 0.5f;  // world units
    Vec2 size{6.0f, 1.0f};
    Vec2 pivot{0.5f, 0.5f};

    void setText(std::string markup) { block_.setText(std::move(markup)); }
    const std::string& text() const { return block_.text(); }
    TextLayoutOptions& options() { return block_.options(); }

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }

    void draw(WorldDrawContext& context) override;
    Rect worldBounds() const override;

private:
    TextBlock block_;
};

}  // namespace engine
