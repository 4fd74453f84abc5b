/*
 * Declares the component that swaps a bike's body, swing arm and wheel pictures through the
 * IBikeSprites interface. The renderers and lists are public so that scene setup can fill them
 * before the first call.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorSprite.h"
#include "engine/scene/Component.h"
#include "game/bike/IBikeSprites.h"

namespace Trelvex {

// The bike's pictures from arrays with one entry per bike (index = bike number - 1).
class BikeDefaultSprites final : public engine::Component, public IBikeSprites {
public:
    using Sprite = std::shared_ptr<const engine::VectorSprite>;

    // These pointers are not owned, and a null one is skipped when pictures change.
    engine::SpriteRenderer* Body = nullptr;
    engine::SpriteRenderer* Back = nullptr;
    engine::SpriteRenderer* FrontWheel = nullptr;
    engine::SpriteRenderer* BackWheel = nullptr;
    // The lists share one index, so they must be in the same bike order.
    std::vector<Sprite> BodySprites;
    std::vector<Sprite> BackSprites;
    std::vector<Sprite> FrontWheelNormalSprites;
    std::vector<Sprite> FrontWheelPoppedSprites;
    std::vector<Sprite> BackWheelNormalSprites;
    std::vector<Sprite> BackWheelPoppedSprites;

    void BikeNr(int bikeNr) override;
    void Normal() override;
    void PoppedFront() override;
    void PoppedBack() override;

    int bikeIndex() const { return bikeIndex_; }
    bool poppedFront() const { return poppedFront_; }
    bool poppedBack() const { return poppedBack_; }

private:
    void refresh();

    // Starts at the first bike with both wheels whole, but nothing is drawn from this until a
    // setter calls refresh.
    int bikeIndex_ = 0;
    bool poppedFront_ = false;
    bool poppedBack_ = false;
};

}  // namespace Trelvex
