#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"
#include "game/data/PlayerBike.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace Trelvex {

class ScrollViewStoreBikes;
class UiRefsStoreBikesScrollItem;

// The bike store: the list of bikes to browse, the shown bike's ratings, its price or its
// requirements with the player's progress, and the four parts to upgrade with their prices and
// counts. It only shows what the controller sets; the buttons report to the controller.
class UiRefsStoreBikes final : public UiRefs {
public:
    static constexpr std::string_view BACK_BUTTON = "StoreBikesBackBtn";
    // Bars per rating row: the best bike's best rating.
    static constexpr int BARS = 8;
    static constexpr int REQUIREMENT_LINES = 6;
    // The list's bikes, left to right (the works bike is not sold here).
    static constexpr std::array<int32_t, 7> LIST_ORDER = {1, 7, 2, 3, 4, 5, 6};

    UiRefsStoreBikes() { backButtonName = BACK_BUTTON; }

    // --- set by the controller ---
    const PlayerBike* Bike = nullptr;
    std::optional<int> Stars, Wins, BeatenGhosts, DaysPlayed, DaysPlayedInARowMax, WatchedAds,
        Coins;
    bool ShowRewardedVideoAds = false;
    bool ShowContinueButton = false;
    // Which part offers a free upgrade for an advert: 1 tires … 4 exhaust, 0 none.
    int32_t ShowFreeUpgradeBtnNr = 1;

    // --- parts of the layout ---
    engine::Handle<engine::Label> CoinsLbl, BuyBikePriceLbl;
    engine::Handle<engine::GameObject> BuyBikeBtn, SelectedMarker, RequirementsCtn, PreviousBikeBtn,
        NextBikeBtn, RewardedVideoBtn, ContinueBtn, UpgradeEffect;
    engine::Handle<engine::CanvasGroup> UpgradesGroup;
    // Rows: acceleration, top speed, handling, boost.
    std::array<std::array<engine::Handle<engine::Image>, BARS>, 4> bars;
    struct RequirementLine {
        engine::Handle<engine::GameObject> Ctn, Check;
        engine::Handle<engine::Label> Lbl;
    };
    std::array<RequirementLine, REQUIREMENT_LINES> requirements;
    // By part: tires, engine, suspension, exhaust.
    struct UpgradeRow {
        engine::Handle<engine::GameObject> BuyBtn, Arrow, FreeBtn;
        engine::Handle<engine::Label> PriceLbl, CountLbl, ArrowLbl;
    };
    std::array<UpgradeRow, 4> upgrades;
    engine::Handle<ScrollViewStoreBikes> List;

    // The list snapped to a bike; the store was opened; navigation may pick its element.
    void InitDelegates(std::function<void(UiRefsStoreBikesScrollItem&)> onObjectSnapped,
                       std::function<void()> onScrollStart, std::function<void()> onStoreShown,
                       std::function<void()> onCheckSelection);

    void ShowNextBike();
    void ShowPreviousBike();
    void OnTiresUpgradeBought() { OnUpgradeBought(BikePart::Tires); }
    void OnEngineUpgradeBought() { OnUpgradeBought(BikePart::Engine); }
    void OnSuspensionUpgradeBought() { OnUpgradeBought(BikePart::Suspension); }
    void OnExhaustUpgradeBought() { OnUpgradeBought(BikePart::Exhaust); }
    void OnUpgradeBought(BikePart part);
    // Plays the upgrade sound (through the callback) and flashes the effect.
    void ShowBikeUpgradeEffect();
    std::function<void()> playUpgradeSound;
    bool IsBuyButtonShown() const;
    // The bike the neighbouring list place shows; the same bike at the ends.
    static int32_t neighbourBike(int32_t bikeNr, int step);

    void refresh();
    void LateUpdate() override { refresh(); }

protected:
    void OnShowMe() override;
    void OnHideMe() override;

private:
    void refreshRequirements(const PlayerBike& bike);
    void snapToShownBike(bool immediately);
    std::function<void()> onStoreShown_, onCheckSelection_;
};

}  // namespace Trelvex
