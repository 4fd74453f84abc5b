/*
 * Shows the control schemes with a moving hint and, by the last input device, the touch editor or
 * one of the two binding panels. The first showing looks up the scheme marks and binding labels by
 * name; refresh then writes the selection, hint, note and binding values into them. While a
 * binding waits, LateUpdate polls for its key or control and hands the value to onBindingValue
 * before it refreshes, so whatever that callback changes is visible in the same frame.
 */
#include "game/ui/UiRefsControls.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "game/input/SettingsProvider.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UISettingsAssignCustomTouch.h"

namespace Trelvex {

const std::vector<std::pair<std::string_view, ControlScheme>>& UiRefsControls::schemeButtons() {
    static const std::vector<std::pair<std::string_view, ControlScheme>> buttons = {
        {"ControlSchemeTiltBtn", ControlScheme::TiltToRotate},
        {"ControlSchemeDragBtn", ControlScheme::DragToRotate},
        {"ControlSchemeAutoBtn", ControlScheme::RotateAutomatically},
        {"ControlSchemeButtons1Btn", ControlScheme::Buttons1},
        {"ControlSchemeButtons2Btn", ControlScheme::Buttons2},
        {"ControlSchemeSeparateBtn", ControlScheme::ButtonsSeparate},
        {"ControlSchemeInvertedBtn", ControlScheme::ButtonsInverted},
    };
    return buttons;
}

std::string_view controlSchemeHintKey(ControlScheme scheme) {
    switch (scheme) {
        case ControlScheme::TiltToRotate:
            return "controlsHintTilt";
        case ControlScheme::DragToRotate:
            return "controlsHintDrag";
        case ControlScheme::RotateAutomatically:
            return "controlsHintAuto";
        case ControlScheme::Buttons1:
            return "controlsHintButtons1";
        case ControlScheme::Buttons2:
            return "controlsHintButtons2";
        case ControlScheme::ButtonsSeparate:
            return "controlsHintSeparate";
        case ControlScheme::ButtonsInverted:
            return "controlsHintInverted";
    }
    // Reached only by a value outside the listed enumerators; it gets the hint of the scheme the
    // screen starts with.
    return "controlsHintInverted";
}

bool UiRefsControls::editorShown() const {
    return Editor && Editor->isOn();
}

void UiRefsControls::findButtons() {
    if (buttonsFound_) {
        return;
    }
    // Set before the search and never cleared, so a button added to the screen afterwards gets no
    // mark or label. Buttons or children that are not found are skipped.
    buttonsFound_ = true;
    const engine::GameObject& root = screenObject();
    for (const auto& [name, scheme] : schemeButtons()) {
        if (engine::GameObject* button = root.findInChildren(name, true)) {
            if (engine::GameObject* mark = button->findChild("SelectedMark")) {
                schemeMarks_.emplace_back(mark, scheme);
            }
        }
    }
    // The default settings supply the list of bindings; only their keys are used, as the values
    // shown come from the current settings in refresh.
    for (const auto& [key, value] : SettingsProvider::defaults()) {
        (void)value;
        // A setting named "keyboard.x" is looked for as the button "BindingBtn:keyboard.x".
        const std::string name = std::string(BINDING_BUTTON_PREFIX) + std::string(key);
        if (engine::GameObject* button = root.findInChildren(name, true)) {
            if (engine::GameObject* lbl = button->findChild("ValueLbl")) {
                bindingLabels_.emplace_back(lbl->getComponent<engine::Label>(), std::string(key));
            }
        }
    }
}

void UiRefsControls::OnShowMe() {
    findButtons();
    const bool touch = LastInputDevice == InputDevice::Touch;
    // Any device that is neither touch nor controller gets the keyboard panel, so the two panels
    // are never on together and both are off for touch.
    showPart(KeyboardPanel, !touch && LastInputDevice != InputDevice::Controller);
    showPart(ControllerPanel, LastInputDevice == InputDevice::Controller);
    if (UISettingsAssignCustomTouch* editor = Editor.get()) {
        if (touch) {
            editor->Show();
            if (!editorCompletionSet_) {
                // The lambda reads onEditorDone when it runs, so the controller may set or replace
                // that callback after the first showing. It holds this screen's pointer, so the
                // screen must outlive the editor's use of it.
                editor->OnComplete = [this] {
                    if (onEditorDone) {
                        onEditorDone();
                    }
                };
                editorCompletionSet_ = true;
            }
        } else {
            editor->Hide();
        }
    }
    hintTime_ = 0.0f;
    UiRefs::OnShowMe();
    refresh();
}

void UiRefsControls::OnHideMe() {
    // Drops a waiting binding, so the next showing does not start out polling for a key the player
    // no longer means to set.
    CapturingBinding.clear();
    BindingNote.clear();
    UiRefs::OnHideMe();
}

void UiRefsControls::refresh() {
    for (const auto& [mark, scheme] : schemeMarks_) {
        showPart(mark, scheme == Scheme);
    }
    writeText(HintLbl, text(controlSchemeHintKey(Scheme)));
    writeText(NoteLbl, CapturingBinding.empty() ? BindingNote : text("controlsPressNewKey"));
    for (const auto& [label, key] : bindingLabels_) {
        // Stays empty, and so blanks the label, when there are no settings or the setting has no
        // key combination.
        std::string shown;
        if (key == CapturingBinding) {
            shown = "...";
        } else if (settings != nullptr) {
            if (const KeyCombinationSetting* s = settings->GetKeyCombinationSetting(key)) {
                shown = s->value();
            }
        }
        writeText(label, shown);
    }
}

void UiRefsControls::animateHint() {
    // A little picture of the scheme's gesture: the phone rocks for tilt, the finger slides
    // for a drag, the buttons pulse for the button schemes.
    hintTime_ += 1.0f / 60.0f;
    engine::GameObject* icon = HintIcon.get();
    if (icon == nullptr) {
        return;
    }
    // Each call adds 1/60 to the time, so at 60 frames a second a full swing takes 2π / 3, about
    // 2.1 seconds; the speed follows the frame rate.
    const float wave = std::sin(hintTime_ * 3.0f);
    engine::Transform& t = icon->transform();
    switch (Scheme) {
        case ControlScheme::TiltToRotate:
            // Every case sets both rotation and scale, because the icon would otherwise keep the
            // pose left by the scheme selected before.
            t.setLocalRotation(engine::Quat::fromEulerZ(wave * 20.0f));
            t.setLocalScale({1.0f, 1.0f, 1.0f});
            break;
        case ControlScheme::DragToRotate:
        case ControlScheme::RotateAutomatically:
            t.setLocalRotation(engine::Quat::fromEulerZ(wave * 8.0f));
            t.setLocalScale({1.0f, 1.0f, 1.0f});
            break;
        default: {
            // The absolute value keeps the scale between 1.0 and 1.08 and gives two pulses per
            // swing.
            const float s = 1.0f + 0.08f * std::fabs(wave);
            t.setLocalRotation(engine::Quat::fromEulerZ(0.0f));
            t.setLocalScale({s, s, 1.0f});
        }
    }
}

void UiRefsControls::LateUpdate() {
    if (!isShown()) {
        return;
    }
    if (!CapturingBinding.empty() && pollBindingValue) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test; settings without the prefix poll the controller.
        const bool keyboard = CapturingBinding.rfind("keyboard.", 0) == 0;
        if (std::optional<std::string> value = pollBindingValue(keyboard)) {
            // Copied and cleared before the callback, so the callback may start another capture
            // and the name passed to it stays valid.
            const std::string setting = CapturingBinding;
            CapturingBinding.clear();
            if (onBindingValue) {
                onBindingValue(setting, *value);
            }
        }
    }
    animateHint();
    refresh();
}

}  // namespace Trelvex
