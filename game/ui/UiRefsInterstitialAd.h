#pragma once
#include <array>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace engine

namespace Trelvex {

// The announcement of a commercial break: five, four, three, two, one, then the advert. Each
// number appears large and shrinks and fades over a second; the player may skip the break for
// coins ("InterstitialSkipBtn", its price beside the coin) or start the advert at once
// ("InterstitialShowBtn"). Main counts the time down and sets the fields every frame.
class UiRefsInterstitialAd final : public UiRefs {
public:
    static constexpr int NUMBERS = 5;
    static constexpr float START_SCALE = 1.5f;
    static constexpr float FADE_PER_SECOND = 1.0f / 1.1f;
    static constexpr float SHRINK_PER_SECOND = 0.5f;

    // Real seconds before the advert starts by itself, out of NUMBERS.
    float SecondsLeft = static_cast<float>(NUMBERS);
    int SkipCoins = 150;

    // The number shown for SecondsLeft (5 … 1), with its size and opacity.
    int number() const;
    float numberScale() const;
    float numberAlpha() const;

    void refresh();
    void LateUpdate() override { refresh(); }

protected:
    void OnShowMe() override;
    void OnHideMe() override;

private:
    float secondsIntoNumber() const;
    void bind();
    bool bound_ = false;
    std::array<engine::Handle<engine::Label>, NUMBERS> numbers_;
    engine::Handle<engine::Label> priceLbl_;
};

}  // namespace Trelvex
