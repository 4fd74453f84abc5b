#pragma once
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "game/core/GameEnums.h"
#include "game/ui/UiRefsGamePanel.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace engine

namespace Trelvex {

// The panel after a crash: retry ("InGameRestartBtn"), retry from the last checkpoint
// ("InGameRetryFromCheckpointBtn", appearing after a moment), back to the menu
// ("InGameRetryExitBtn"), the player's star and coin totals, and the offers to rewind for coins
// ("InGameStartRewindWithCoinsBtn", with its price) or for an advert
// ("InGameStartRewindWithAdsBtn"), which appear a little later.
class UiRefsGameRetryCtn final : public UiRefsGamePanel {
public:
    static constexpr float CHECKPOINT_DELAY = 0.6f;
    static constexpr float OFFERS_DELAY = 1.3f;
    static constexpr float APPEAR_FADE_SECONDS = 0.3f;
    static constexpr float APPEAR_SLIDE_SECONDS = 0.2f;
    static constexpr float APPEAR_SLIDE = 200.0f;

    int RewindTimeCoinCosts = 50;
    RewindTimeFor RewindTimePayment = RewindTimeFor::Coins;
    // Rewinding is offered once the ride can be rewound; until then the offers stay hidden.
    bool ShowRewindOffers = false;
    // A retry from the checkpoint only where one was reached.
    bool CanRetryFromCheckpoint = true;
    int StarsTotal = 0;
    int CoinsTotal = 0;

    void UpdatePanel(float unscaledDt) override;
    // Seconds since the panel was shown (real time).
    float shownFor() const { return shownFor_; }

protected:
    void bindParts() override;
    void OnShowMe() override;
    void OnHideMe() override;

private:
    // A part that fades in and slides up into its place after a delay. What slides may be
    // inside what fades (a row of a column keeps its place in the column).
    struct Appearing {
        engine::Handle<engine::GameObject> object;
        engine::Handle<engine::CanvasGroup> group;
        engine::Handle<engine::RectTransform> rect;
        engine::Vec2 restingPosition;
        void bind(engine::GameObject* fading, engine::GameObject* sliding);
        // Alpha at `since` seconds after its delay (negative: not yet).
        float update(float since);
    };

    Appearing checkpoint_;
    Appearing offers_;
    engine::Handle<engine::Button> checkpointButton_;
    engine::Handle<engine::GameObject> checkpointLabel_;
    // Retry sits beside the checkpoint offer, or alone in the middle where there is none.
    engine::Handle<engine::RectTransform> retryRect_;
    float retryBesideX_ = 0.0f;
    engine::Handle<engine::GameObject> coinsOffer_;
    engine::Handle<engine::GameObject> advertOffer_;
    engine::Handle<engine::Label> price_;
    engine::Handle<engine::Label> coins_;
    engine::Handle<engine::Label> stars_;
    float shownFor_ = 0.0f;
};

}  // namespace Trelvex
