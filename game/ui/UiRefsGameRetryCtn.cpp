/*
 * Runs the panel after a crash from one clock, which OnShowMe resets and UpdatePanel advances. Two
 * Appearing parts each take that clock less their own delay and turn it into an alpha and a
 * position, and the checkpoint's alpha also decides when its button can be pressed. Whether a part
 * is active at all comes from the panel's fields, so the clock runs on even while a part is
 * hidden.
 */
#include "game/ui/UiRefsGameRetryCtn.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenParts.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {

void UiRefsGameRetryCtn::Appearing::bind(engine::GameObject* fading, engine::GameObject* sliding) {
    object = fading;
    group = fading != nullptr ? fading->getComponent<engine::CanvasGroup>() : nullptr;
    rect = sliding != nullptr ? sliding->getComponent<engine::RectTransform>() : nullptr;
    // The position found now becomes the resting place, so bind has to run before the first update
    // shifts the rect. Binding again later could take a shifted place as the resting one.
    if (rect != nullptr) {
        restingPosition = rect->anchoredPosition;
    }
}

float UiRefsGameRetryCtn::Appearing::update(float since) {
    // At 0.1 s the alpha is a third and the slide is half done, 100 below the resting place.
    // Negative time clamps to 0: invisible and the full 200 below.
    const float alpha = std::clamp(since / APPEAR_FADE_SECONDS, 0.0f, 1.0f);
    const float slid = std::clamp(since / APPEAR_SLIDE_SECONDS, 0.0f, 1.0f);
    if (group != nullptr) {
        group->alpha = alpha;
    }
    if (rect != nullptr) {
        rect->anchoredPosition = {restingPosition.x,
                                  restingPosition.y - APPEAR_SLIDE * (1.0f - slid)};
    }
    return alpha;
}

void UiRefsGameRetryCtn::bindParts() {
    engine::GameObject* checkpoint = partObject("InGameRetryFromCheckpointBtn");
    checkpoint_.bind(checkpoint, checkpoint);
    engine::GameObject* offers = partObject("RewindButtonsCtn");
    engine::GameObject* slide = partObject("RewindButtonsSlideCtn");
    // Without an inner container to slide, the group that fades slides as a whole.
    offers_.bind(offers, slide != nullptr ? slide : offers);
    checkpointButton_ = checkpoint_.object != nullptr
                            ? checkpoint_.object->getComponent<engine::Button>()
                            : nullptr;
    checkpointLabel_ = partObject("FromLastCheckpointLbl");
    retryRect_ = part<engine::RectTransform>("RetryBtnCtn");
    if (retryRect_ != nullptr) {
        // Kept because UpdatePanel overwrites this x with 0 when there is no checkpoint to retry
        // from.
        retryBesideX_ = retryRect_->anchoredPosition.x;
    }
    coinsOffer_ = partObject("InGameStartRewindWithCoinsBtn");
    advertOffer_ = partObject("InGameStartRewindWithAdsBtn");
    price_ = part<engine::Label>("InGameStartRewindWithCoinsCostsTMProLbl");
    coins_ = part<engine::Label>("CoinsTotalLbl");
    stars_ = part<engine::Label>("StarsTotalLbl");
}

void UiRefsGameRetryCtn::OnShowMe() {
    ensureBound();
    shownFor_ = 0.0f;
    // Puts both parts back to their start before the panel shows, so they are not seen in place
    // from the last time.
    checkpoint_.update(-1.0f);
    offers_.update(-1.0f);
    UiRefsGamePanel::OnShowMe();
}

void UiRefsGameRetryCtn::OnHideMe() {
    // Shown again later, both appear anew.
    showPart(checkpoint_.object, false);
    showPart(offers_.object, false);
    UiRefsGamePanel::OnHideMe();
}

void UiRefsGameRetryCtn::UpdatePanel(float unscaledDt) {
    ensureBound();
    if (!isShown()) {
        return;
    }
    shownFor_ += unscaledDt;
    showPart(checkpoint_.object, CanRetryFromCheckpoint);
    // The button accepts taps about 0.9 s after opening, the delay of 0.6 s plus nearly the whole
    // fade of 0.3 s.
    const float checkpointAlpha = checkpoint_.update(shownFor_ - CHECKPOINT_DELAY);
    // Not to be hit by a tap meant for the retry button while it is still coming in.
    const bool settled = checkpointAlpha > 0.99f;
    if (checkpointButton_ != nullptr) {
        checkpointButton_->interactable = settled;
    }
    showPart(checkpointLabel_, CanRetryFromCheckpoint && settled);
    if (retryRect_ != nullptr) {
        retryRect_->anchoredPosition.x = CanRetryFromCheckpoint ? retryBesideX_ : 0.0f;
    }

    showPart(offers_.object, ShowRewindOffers);
    // The delay counts from the opening, not from when the offers are allowed: offers allowed
    // after 1.6 s are fully visible at once.
    offers_.update(shownFor_ - OFFERS_DELAY);
    showPart(coinsOffer_, RewindTimePayment == RewindTimeFor::Coins);
    showPart(advertOffer_, RewindTimePayment == RewindTimeFor::Ads);
    writeText(price_, formatText(text("costs"), {std::to_string(RewindTimeCoinCosts)}));
    writeText(coins_, formatText("<sprite name=\"coin\"> {0}", {Utils::formatNumber(CoinsTotal)}));
    writeText(stars_, formatText("{0}", {Utils::formatNumber(StarsTotal)}));
}

}  // namespace Trelvex
