#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/render/VectorSprite.h"
#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace Trelvex {

// The hat store: one hat at a time, turning slowly, with the previous and next buttons
// ("PrevDecoHatBtn", "NextDecoHatBtn"), its price and "BuyDecoBtn", or the mark that the rider
// wears it; the place before the first hat shows no hat. "StoreDecorationsBackBtn" closes it.
// The controller chooses the hat and says what to show; the store only draws it.
class UiRefsStoreDecorations final : public UiRefs {
public:
    static constexpr int DECO_SELECTION_NOT_INITIALIZED = -99;
    static constexpr std::string_view BACK_BUTTON = "StoreDecorationsBackBtn";

    UiRefsStoreDecorations() { backButtonName = BACK_BUTTON; }

    // --- fields set by the controller ---
    std::optional<int> Coins;
    bool ShowRewardedVideoAds = false;
    // The place shown: -1 is the place before the first hat (no hat).
    int _currentDecoPrefabHandleIndex = DECO_SELECTION_NOT_INITIALIZED;
    // The hat shown (none: the empty place) with its localisation key and price.
    std::shared_ptr<const engine::VectorSprite> model;
    std::string nameKey;
    std::optional<int> price;
    bool ShowBuyBtn = false;
    bool ShowEquipped = false;
    bool ShowPrevBtn = false;
    bool ShowNextBtn = false;

    // The model turns to and fro while a hat is shown; back to facing the rider's way.
    void resetRotation();
    float modelTurn() const { return turn_; }
    // The burst around the model after a purchase.
    void restartBoughtEffect();
    bool boughtEffectPlaying() const { return effectLeft_ > 0.0f; }

    // --- parts, from the layout ---
    engine::Handle<engine::Label> CoinsLbl, PriceLbl, HatNameLbl;
    engine::Handle<engine::Image> HatModel, BoughtEffect;
    engine::Handle<engine::GameObject> PrevDecoHatBtn, NextDecoHatBtn, BuyBtnCtn, EquippedMarker,
        PriceCtn, RewardedVideoBtn, NoHatMark;

    void refresh(float realDeltaTime);
    void LateUpdate() override;

protected:
    void OnShowMe() override;
    void OnHideMe() override;

private:
    float phase_ = 0.0f;
    float turn_ = 0.0f;
    float effectLeft_ = 0.0f;
};

}  // namespace Trelvex
