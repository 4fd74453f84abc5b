#pragma once
#include "engine/ui/Graphic.h"

namespace Trelvex {

// An invisible element that only catches touches: it draws nothing, and every point of its
// rectangle is a hit, so an area of the screen can be tapped without any art on it.
class Imaginary final : public engine::Graphic {
public:
    void drawUi(engine::UiDrawContext& context, const engine::UiElement& element) override {
        (void)context;
        (void)element;
    }
};

}  // namespace Trelvex
