/*
 * Start looks up a sprite by number, "bike-picture-3" for BikeNr 3, unless the picture already has
 * one; setFocus shows or hides the name.
 */
#include "game/ui/UiRefsStoreBikesScrollItem.h"

#include <string>

#include "engine/ui/Image.h"
#include "game/bike/BikeArt.h"
#include "game/ui/ScreenParts.h"

namespace Trelvex {

void UiRefsStoreBikesScrollItem::Start() {
    if (Picture && !Picture->sprite) {
        Picture->sprite = bikeSprite(bikeArt(), "bike-picture-" + std::to_string(BikeNr));
    }
}

void UiRefsStoreBikesScrollItem::setFocus(bool focused) {
    focused_ = focused;
    showPartOf(NameLbl, focused);
}

}  // namespace Trelvex
