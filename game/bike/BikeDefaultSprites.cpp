/*
 * Keeps a bike number and two burst flags, and after each change writes the matching pictures into
 * the four renderers. The flags outlive a change of bike number, so a burst wheel stays burst in
 * the new bike's style.
 */
#include "game/bike/BikeDefaultSprites.h"

namespace Trelvex {

namespace {
// An unset renderer or an index outside the list changes nothing: BikeNr(0) gives index -1 and the
// old picture stays.
void show(engine::SpriteRenderer* renderer, const std::vector<BikeDefaultSprites::Sprite>& sprites,
          int index) {
    if (renderer != nullptr && index >= 0 && static_cast<size_t>(index) < sprites.size()) {
        renderer->sprite = sprites[static_cast<size_t>(index)];
    }
}
}  // namespace

void BikeDefaultSprites::BikeNr(int bikeNr) {
    bikeIndex_ = bikeNr - 1;
    refresh();
}

void BikeDefaultSprites::Normal() {
    poppedFront_ = false;
    poppedBack_ = false;
    refresh();
}

void BikeDefaultSprites::PoppedFront() {
    poppedFront_ = true;
    refresh();
}

void BikeDefaultSprites::PoppedBack() {
    poppedBack_ = true;
    refresh();
}

void BikeDefaultSprites::refresh() {
    show(FrontWheel, poppedFront_ ? FrontWheelPoppedSprites : FrontWheelNormalSprites, bikeIndex_);
    show(BackWheel, poppedBack_ ? BackWheelPoppedSprites : BackWheelNormalSprites, bikeIndex_);
    show(Body, BodySprites, bikeIndex_);
    show(Back, BackSprites, bikeIndex_);
}

}  // namespace Trelvex
