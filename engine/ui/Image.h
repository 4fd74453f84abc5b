#pragma once
#include <memory>

#include "engine/render/VectorSprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A filled (optionally rounded) rectangle, or a vector sprite fitted into the rectangle.
class Image final : public Graphic {
public:
    std::shared_ptr<const VectorSprite> sprite;
    bool preserveAspect = true;  // sprite: keep its proportions, centred
    float cornerRadius = 0.0f;   // canvas units, for the plain rectangle
    float fillAmount = 1.0f;     // fraction shown, filled from the left (bars)
    float shadow = 0.0f;         // canvas units of soft shadow below a plain rectangle (panels)

    void drawUi(UiDrawContext& context, const UiElement& element) override;
};

}  // namespace engine
