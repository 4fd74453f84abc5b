/*
 * Draws the hat store from its public fields and advances two small animations, the model's swing
 * and the burst after a purchase. LateUpdate feeds refresh() with unscaled time, so both keep
 * moving when game time is paused. resetRotation and restartBoughtEffect only set the animation
 * state, which the next refresh turns into scale and alpha.
 */
#include "game/ui/UiRefsStoreDecorations.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/ScreenParts.h"
#include "game/util/Utils.h"

namespace Trelvex {

namespace {
// How far the model turns either way, and how long a swing to and fro takes.
constexpr float kTurnDegrees = 65.0f;
constexpr float kSwingSeconds = 7.0f;
constexpr float kEffectSeconds = 0.8f;
}  // namespace

void UiRefsStoreDecorations::resetRotation() {
    phase_ = 0.0f;
    turn_ = 0.0f;
}

void UiRefsStoreDecorations::restartBoughtEffect() {
    effectLeft_ = kEffectSeconds;
}

void UiRefsStoreDecorations::refresh(float realDeltaTime) {
    showPart(RewardedVideoBtn, ShowRewardedVideoAds);
    showPartOf(CoinsLbl, Coins.has_value());
    if (Coins) {
        writeText(CoinsLbl, "<sprite name=coin> " + Utils::formatNumber(*Coins));
    }
    const bool hat = model != nullptr;
    if (HatModel) {
        HatModel->sprite = model;
        showPartOf(HatModel, hat);
    }
    showPart(NoHatMark, !hat);
    writeText(HatNameLbl, text(hat ? nameKey : "hatNone"));
    showPart(PriceCtn, hat && price.has_value() && ShowBuyBtn);
    if (price) {
        writeText(PriceLbl, "<sprite name=coin> " + Utils::formatNumber(*price));
    }
    showPart(BuyBtnCtn, ShowBuyBtn);
    showPart(EquippedMarker, ShowEquipped);
    showPart(PrevDecoHatBtn, ShowPrevBtn);
    showPart(NextDecoHatBtn, ShowNextBtn);

    // A turntable seen from the side: the model narrows as it turns away and never shows its
    // edge, so it stays readable.
    if (hat) {
        // Keeping only the fraction stops the phase from growing without limit. A quarter of the
        // swing, 1.75 seconds in, gives the full 65 degrees.
        phase_ = std::fmod(phase_ + realDeltaTime / kSwingSeconds, 1.0f);
        turn_ = kTurnDegrees * std::sin(phase_ * 6.2831853f);
    }
    if (HatModel) {
        // At 65 degrees the width is about 0.42, the narrowest it gets.
        const float width = std::cos(turn_ * 3.14159265f / 180.0f);
        HatModel->transform().setLocalScale({width, 1.0f, 1.0f});
    }
    if (BoughtEffect) {
        // Time left runs down to 0 while t rises to 1: with 0.4 seconds left t is 0.5, the size is
        // 1.0 and the alpha 0.5.
        effectLeft_ = std::max(0.0f, effectLeft_ - realDeltaTime);
        const float t = 1.0f - effectLeft_ / kEffectSeconds;
        showPartOf(BoughtEffect, effectLeft_ > 0.0f);
        const float size = 0.6f + 0.8f * t;
        BoughtEffect->transform().setLocalScale({size, size, 1.0f});
        BoughtEffect->setAlpha(1.0f - t);
    }
}

void UiRefsStoreDecorations::LateUpdate() {
    refresh(time().unscaledDeltaTime());
}

void UiRefsStoreDecorations::OnShowMe() {
    // A step of 0 draws the current fields before the screen appears without advancing either
    // animation.
    refresh(0.0f);
    UiRefs::OnShowMe();
    showAnimated(0.3f, -100.0f);
}

void UiRefsStoreDecorations::OnHideMe() {
    hideAnimated(0.2f);
}

}  // namespace Trelvex
