/*
 * Runs the editor in which the player drags, scales and resets the touch drive buttons. Init must
 * come before Show, which places the buttons from the player data and control scheme given there.
 * Drags and scale steps change the player data at once, but the save callback runs only for Done
 * and the two resets. Placement goes through UpdateButtons and ResetTo, which take plain
 * rectangles and leave out buttons that are null.
 */
#include "game/ui/UISettingsAssignCustomTouch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameTouchLayout.h"

namespace Trelvex {
namespace {

// Null for an empty handle, which the placing code accepts, so a layout may leave out a button.
engine::RectTransform* rectOf(const engine::Handle<UIDragable>& button) {
    UIDragable* d = button.get();
    return d != nullptr ? d->gameObject().getComponent<engine::RectTransform>() : nullptr;
}

void place(engine::RectTransform* button, const TouchButtonPlace& where, float scale) {
    if (button != nullptr) {
        placeTouchButton(*button, where, scale);
    }
}

}  // namespace

void UISettingsAssignCustomTouch::UpdateButtons(ControlScheme controlScheme, PlayerData* playerData,
                                                engine::RectTransform* Speed,
                                                engine::RectTransform* Brake,
                                                engine::RectTransform* Boost,
                                                engine::RectTransform* TiltLeft,
                                                engine::RectTransform* TiltRight) {
    if (playerData == nullptr) {
        return;
    }
    // With no stored layout the default for the control scheme is shown and also written into the
    // player data, since ResetTo receives it. Nothing is handed to the save callback here.
    if (!playerData->touchLayoutStored) {
        ResetTo(speedOnLeftSideByDefault(controlScheme), Speed, Brake, Boost, TiltLeft, TiltRight,
                playerData);
        return;
    }
    const TouchLayout layout = touchLayoutOf(playerData, controlScheme);
    place(Speed, layout.speed, layout.scale);
    place(Brake, layout.brake, layout.scale);
    place(Boost, layout.boost, layout.scale);
    place(TiltLeft, layout.tiltLeft, layout.scale);
    place(TiltRight, layout.tiltRight, layout.scale);
}

// Puts the buttons at their default places in normal size. Without player data they are only moved
// and nothing is recorded.
void UISettingsAssignCustomTouch::ResetTo(bool speedOnLeftSide, engine::RectTransform* Speed,
                                          engine::RectTransform* Brake,
                                          engine::RectTransform* Boost,
                                          engine::RectTransform* TiltLeft,
                                          engine::RectTransform* TiltRight,
                                          PlayerData* playerData) {
    const TouchLayout layout = defaultTouchLayout(speedOnLeftSide);
    place(Speed, layout.speed, 1.0f);
    place(Brake, layout.brake, 1.0f);
    place(Boost, layout.boost, 1.0f);
    place(TiltLeft, layout.tiltLeft, 1.0f);
    place(TiltRight, layout.tiltRight, 1.0f);
    if (playerData != nullptr) {
        // The scale goes back together with the places, so the next scale step starts from the
        // size now shown.
        playerData->touchScale = 1.0f;
        playerData->TouchSpeed(layout.speed.rectData());
        playerData->TouchBrake(layout.brake.rectData());
        playerData->TouchBoost(layout.boost.rectData());
        playerData->TouchTiltLeft(layout.tiltLeft.rectData());
        playerData->TouchTiltRight(layout.tiltRight.rectData());
    }
}

// Only keeps what it is given; no button moves until Show. The player data is held as a plain
// pointer and not owned, so it must outlive its use here.
void UISettingsAssignCustomTouch::Init(std::function<void()> onComplete,
                                       std::function<void(PlayerData&)> onSavePlayerData,
                                       PlayerData* playerData, ControlScheme controlScheme) {
    OnComplete = std::move(onComplete);
    _onSavePlayerData = std::move(onSavePlayerData);
    _playerData = playerData;
    _controlScheme = controlScheme;
}

void UISettingsAssignCustomTouch::Show() {
    // The callbacks are attached on the first Show only, so the button handles must be set by
    // then.
    if (!dragCallbacksAttached_) {
        for (UIDragable* button :
             {Brake.get(), Speed.get(), TiltLeft.get(), TiltRight.get(), Boost.get()}) {
            if (button != nullptr) {
                button->OnDragEnded = [this] { onDragEnded(); };
            }
        }
        dragCallbacksAttached_ = true;
    }
    gameObject().setActive(true);
    // Fits the area right away instead of waiting for the next late update, so that it has its
    // size before the buttons are placed in it.
    LateUpdate();
    updateButtons();
}

void UISettingsAssignCustomTouch::LateUpdate() {
    engine::RectTransform* area = DriveArea.get();
    if (area == nullptr) {
        return;
    }
    // The inset is read once, before the first fit. Reading it every time could take an already
    // fitted size for the layout's own inset.
    if (!insetRead_) {
        areaInset_ = area->sizeDelta;
        insetRead_ = true;
    }
    // As wide as the in-game screen needs for its two corners.
    fitDriveButtonsArea(*area, areaInset_, UiRefsGame::CONTROLS_MIN_WIDTH);
}

void UISettingsAssignCustomTouch::Hide() {
    if (gameObject().activeSelf()) {
        gameObject().setActive(false);
    }
}

bool UISettingsAssignCustomTouch::isOn() const {
    return gameObject().activeInHierarchy();
}

bool UISettingsAssignCustomTouch::owns(const engine::GameObject* target) const {
    // Walks up from the target through its parents. The editor's own object counts as owned, and a
    // null target gives false.
    for (const engine::GameObject* o = target; o != nullptr; o = o->parent()) {
        if (o == &gameObject()) {
            return true;
        }
    }
    return false;
}

void UISettingsAssignCustomTouch::updateButtons() {
    UpdateButtons(_controlScheme, _playerData, rectOf(Speed), rectOf(Brake), rectOf(Boost),
                  rectOf(TiltLeft), rectOf(TiltRight));
}

void UISettingsAssignCustomTouch::resetTo(bool speedOnLeftSide) {
    ResetTo(speedOnLeftSide, rectOf(Speed), rectOf(Brake), rectOf(Boost), rectOf(TiltLeft),
            rectOf(TiltRight), _playerData);
}

// Takes the places from the buttons as they now stand; a missing button is written as four zeros.
// The scale is not touched, as scaleBy keeps it in the player data.
void UISettingsAssignCustomTouch::storeRectData() {
    if (_playerData == nullptr) {
        return;
    }
    auto data = [](const engine::Handle<UIDragable>& b) {
        return b ? b->GetRectData() : std::array<float, 4>{};
    };
    _playerData->TouchSpeed(data(Speed));
    _playerData->TouchBrake(data(Brake));
    _playerData->TouchBoost(data(Boost));
    _playerData->TouchTiltLeft(data(TiltLeft));
    _playerData->TouchTiltRight(data(TiltRight));
}

void UISettingsAssignCustomTouch::save() {
    if (_onSavePlayerData && _playerData != nullptr) {
        _onSavePlayerData(*_playerData);
    }
}

void UISettingsAssignCustomTouch::onDragEnded() {
    // Keeps the new places in the player data only, so a drag reaches the save callback when Done
    // is pressed.
    storeRectData();
}

void UISettingsAssignCustomTouch::scaleBy(float step) {
    if (_playerData == nullptr) {
        return;
    }
    // Whole hundredths, so that steps up and down meet again.
    const float wanted = std::round((_playerData->touchScale + step) * 100.0f) / 100.0f;
    // Clamping comes after rounding, so the result never leaves the limits, and a further step at
    // a limit changes nothing.
    _playerData->touchScale = std::clamp(wanted, MIN_SCALE, MAX_SCALE);
    // Scaling a layout never stored keeps the places shown, so that it counts as stored.
    if (!_playerData->touchLayoutStored) {
        // This must happen before updateButtons: for a layout that does not count as stored, that
        // call resets to the defaults and puts the scale back to 1, which would undo the step.
        storeRectData();
    }
    updateButtons();
}

// Matches by part of the name, so a button's name may have text before or after the key. The first
// match wins, and false means that no action belongs to the name.
bool UISettingsAssignCustomTouch::press(std::string_view name) {
    if (name.find("DoneBtn") != std::string_view::npos) {
        // The places are stored before saving so that the callback receives the final ones.
        // OnComplete runs last, when the editor is already hidden.
        storeRectData();
        save();
        Hide();
        if (OnComplete) {
            OnComplete();
        }
    } else if (name.find("ResetABtn") != std::string_view::npos) {
        // A puts the speed button on the left and B on the right. Both save at once, without
        // waiting for Done.
        resetTo(true);
        save();
    } else if (name.find("ResetBBtn") != std::string_view::npos) {
        resetTo(false);
        save();
    } else if (name.find("ScaleMinusBtn") != std::string_view::npos) {
        scaleBy(-SCALE_STEP);
    } else if (name.find("ScalePlusBtn") != std::string_view::npos) {
        scaleBy(SCALE_STEP);
    } else {
        return false;
    }
    return true;
}

void UISettingsAssignCustomTouch::OnPointerDown(engine::GameObject* target, engine::Vec2 position) {
    (void)position;
    // The ownership test also keeps a null target from reaching the name lookup. Buttons act on
    // the press, which leaves the release below with nothing to do.
    if (owns(target)) {
        press(target->name());
    }
}

void UISettingsAssignCustomTouch::OnPointerUp(engine::GameObject* target, engine::Vec2 position) {
    (void)target;
    (void)position;
}

}  // namespace Trelvex
