/*
 * Swaps an element's placement for the portrait one, saving the landscape values first so they can
 * be put back.
 */
#include "engine/ui/PortraitLayout.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void PortraitLayout::apply(bool isPortrait) {
    RectTransform* rect = getComponent<RectTransform>();
    // A repeated portrait call must stop here, or it would overwrite the saved landscape values.
    if (!rect || isPortrait == applied_)
        return;
    RectLayout& current = *rect;
    if (isPortrait) {
        landscape_ = current;
        current = portrait;
    } else {
        current = landscape_;
    }
    applied_ = isPortrait;
}

}  // namespace engine
