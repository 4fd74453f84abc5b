#pragma once
#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/GameEnums.h"
#include "game/input/IUiInputReceiver.h"
#include "game/ui/UIDragable.h"

namespace engine {
class RectTransform;
}

namespace Trelvex {

class PlayerData;

// The touch layout editor of the controls screen: the five drive buttons to drag, their
// common scale, the two default layouts and "done". Its own buttons are told apart by names
// containing "DoneBtn", "ResetABtn", "ResetBBtn", "ScaleMinusBtn" and "ScalePlusBtn". The
// in-game screen places its buttons with the same two static operations.
class UISettingsAssignCustomTouch final : public engine::Component, public IUiInputReceiver {
public:
    static constexpr float MIN_SCALE = 0.3f;
    static constexpr float MAX_SCALE = 2.0f;
    static constexpr float SCALE_STEP = 0.1f;

    engine::Handle<UIDragable> Brake, Speed, TiltLeft, TiltRight, Boost;
    // The buttons' parent, fitted to narrow screens as the in-game screen's.
    engine::Handle<engine::RectTransform> DriveArea;
    std::function<void()> OnComplete;

    // The player's layout on five buttons; the scheme's default (stored then) while the layout
    // was never customised. Null buttons are skipped; without player data nothing happens.
    static void UpdateButtons(ControlScheme controlScheme, PlayerData* playerData,
                              engine::RectTransform* Speed, engine::RectTransform* Brake,
                              engine::RectTransform* Boost, engine::RectTransform* TiltLeft,
                              engine::RectTransform* TiltRight);
    // A default layout (A: speed on the left) on five buttons, stored into the player data
    // with scale 1 when there is one.
    static void ResetTo(bool speedOnLeftSide, engine::RectTransform* Speed,
                        engine::RectTransform* Brake, engine::RectTransform* Boost,
                        engine::RectTransform* TiltLeft, engine::RectTransform* TiltRight,
                        PlayerData* playerData);

    void Init(std::function<void()> onComplete, std::function<void(PlayerData&)> onSavePlayerData,
              PlayerData* playerData, ControlScheme controlScheme);
    // The scheme changed while the editor is open (its default layout follows it).
    void setControlScheme(ControlScheme controlScheme) { _controlScheme = controlScheme; }
    void Show();
    void Hide();
    bool isOn() const;
    // The target is one of the editor's own elements.
    bool owns(const engine::GameObject* target) const;
    void onDragEnded();
    void LateUpdate() override;

    // Acts on presses of its own buttons (targets inside the editor).
    void OnPointerDown(engine::GameObject* target, engine::Vec2 position) override;
    void OnPointerUp(engine::GameObject* target, engine::Vec2 position) override;
    // The same by a button's name (a simulated press); true when it was one of the editor's.
    bool press(std::string_view name);

private:
    void storeRectData();
    void save();
    void updateButtons();
    void resetTo(bool speedOnLeftSide);
    void scaleBy(float step);

    std::function<void(PlayerData&)> _onSavePlayerData;
    PlayerData* _playerData = nullptr;
    ControlScheme _controlScheme = ControlScheme::ButtonsInverted;
    bool dragCallbacksAttached_ = false;
    bool insetRead_ = false;
    engine::Vec2 areaInset_;
};

}  // namespace Trelvex
