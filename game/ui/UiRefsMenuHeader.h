#pragma once
#include <optional>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class Label;
}

namespace Trelvex {

// The bar over the menus: the star and coin totals, each with its icon, and the store entries
// ("HeaderMenuStoreBikeBtn", "HeaderMenuStoreDecoBtn"), hidden until the stores exist. A total
// without a value is not shown.
class UiRefsMenuHeader final : public UiRefs {
public:
    std::optional<int> Stars;
    std::optional<bool> ShowStars;
    std::optional<bool> ShowCoins;
    std::optional<int> Coins;
    bool ShowStoreBikeBtn = false;
    bool ShowStoreDecoBtn = false;

    engine::Handle<engine::GameObject> StarsCtn, CoinsCtn, HeaderMenuStoreBikeBtn,
        HeaderMenuStoreDecoBtn;
    engine::Handle<engine::Label> StarsLbl, CoinsLbl;

    void refresh();
    void LateUpdate() override { refresh(); }

protected:
    void OnShowMe() override;
};

}  // namespace Trelvex
