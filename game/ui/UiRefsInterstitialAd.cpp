/*
 * Turns SecondsLeft into a countdown in which one number label shows at a time. refresh picks the
 * label through number(), then sizes and fades it by the time already spent on that number.
 * Nothing here advances the time.
 */
#include "game/ui/UiRefsInterstitialAd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Label.h"
#include "game/ui/ScreenParts.h"
#include "game/util/Utils.h"

namespace Trelvex {

void UiRefsInterstitialAd::bind() {
    if (bound_) {
        return;
    }
    bound_ = true;
    engine::GameObject& me = screenObject();
    for (int i = 0; i < NUMBERS; ++i) {
        // Names count from 1 and the array from 0: CountDown1Lbl lands in numbers_[0]. A name that
        // is not found leaves its handle empty.
        const std::string name = "CountDown" + std::to_string(i + 1) + "Lbl";
        if (engine::GameObject* o = me.findInChildren(name, true)) {
            numbers_[static_cast<size_t>(i)] = o->getComponent<engine::Label>();
        }
    }
    if (engine::GameObject* o = me.findInChildren("InterstitialPriceLbl", true)) {
        priceLbl_ = o->getComponent<engine::Label>();
    }
}

int UiRefsInterstitialAd::number() const {
    // Rounding up gives 3 for 2.4 seconds; the clamp holds 1 at zero or below and 5 above NUMBERS.
    return std::clamp(static_cast<int>(std::ceil(SecondsLeft)), 1, NUMBERS);
}

float UiRefsInterstitialAd::secondsIntoNumber() const {
    // With 2.4 seconds left the number is 3, so 0.6 of its second has passed.
    return std::clamp(static_cast<float>(number()) - SecondsLeft, 0.0f, 1.0f);
}

float UiRefsInterstitialAd::numberScale() const {
    // At 0.6 seconds into a number the scale is 1.5 - 0.5 * 0.6 = 1.2; a full second brings it to
    // 1.
    return std::max(1.0f, START_SCALE - SHRINK_PER_SECOND * secondsIntoNumber());
}

float UiRefsInterstitialAd::numberAlpha() const {
    // After a full second about 0.09 of the opacity is left, so a number is nearly gone when the
    // next one replaces it.
    return std::max(0.0f, 1.0f - FADE_PER_SECOND * secondsIntoNumber());
}

void UiRefsInterstitialAd::OnShowMe() {
    bind();
    UiRefs::OnShowMe();
    showAnimated(0.3f, -100.0f);
    refresh();
}

void UiRefsInterstitialAd::OnHideMe() {
    hideAnimated(0.2f);
}

void UiRefsInterstitialAd::refresh() {
    bind();
    writeText(priceLbl_, "<sprite name=\"coin\"> " + Utils::formatNumber(SkipCoins));
    const int shown = number();
    for (int i = 0; i < NUMBERS; ++i) {
        const engine::Handle<engine::Label>& label = numbers_[static_cast<size_t>(i)];
        showPartOf(label, i + 1 == shown);
        if (i + 1 != shown || !label) {
            continue;
        }
        label->setAlpha(numberAlpha());
        const float s = numberScale();
        label->transform().setLocalScale({s, s, 1.0f});
    }
}

}  // namespace Trelvex
