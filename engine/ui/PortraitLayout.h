#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/RectLayout.h"

namespace engine {

// A second placement of its element for screens taller than wide: a phone held upright gets
// its own arrangement (a column instead of a row, a panel moved below another) instead of a
// squeezed landscape one. layoutCanvas switches between the two.
class PortraitLayout final : public Component {
public:
    RectLayout portrait;

    // Puts the portrait placement on the element's RectTransform, or the landscape one back.
    void apply(bool isPortrait);
    bool isApplied() const { return applied_; }

private:
    RectLayout landscape_;
    bool applied_ = false;
};

}  // namespace engine
