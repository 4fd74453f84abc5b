#pragma once
#include "engine/render/Color.h"
#include "engine/render/Painter.h"
#include "engine/scene/Component.h"

namespace engine {

struct UiElement;
struct VectorSpriteSheet;

struct UiDrawContext {
    Painter& painter;
    Affine2 canvasToPixel;
    float scaleFactor = 1.0f;  // canvas units to pixels
    const VectorSpriteSheet* icons = nullptr;
};

// Something a canvas draws in its element's rectangle. A raycast target also catches the
// pointer (whatever its alpha: an invisible button still works).
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }

    virtual void drawUi(UiDrawContext& context, const UiElement& element) = 0;
};

}  // namespace engine
