/*
 * Copies one dialog's texts and choices into the screen and writes them to the layout again on
 * each update. showNoBtn picks the yes/no pair or the ok button, and showButtons can hold both
 * back until a delay has passed. Showing and hiding add a slide and a fade to the base steps when
 * delayed work is set.
 */
#include "game/core/UiRefsDialog.h"

#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenParts.h"
#include "game/util/DialogAnimation.h"

namespace Trelvex {

void UiRefsDialog::SetData(const DialogData& data) {
    Id = data.Id;
    showNoBtn = data.ShowNoBtn;
    text = data.Text;
    yesText = data.YesText;
    noText = data.NoText;
    okText = data.OkText;
    showButtons = data.ShowButtons;
    showButtonsAfter = data.ShowButtonsAfter;
    _showButtonsAfterTimer = 0.0f;
    refresh();
}

void UiRefsDialog::refresh() {
    writeText(TextLbl, text);
    writeText(YesLbl, yesText);
    writeText(NoLbl, noText);
    writeText(OkLbl, okText);
    showPart(DialogCancelableBtnsCtn, showNoBtn && showButtons);
    showPart(DialogConfirmBtnsCtn, !showNoBtn && showButtons);
}

void UiRefsDialog::Update() {
    refresh();
    // A negative delay never reveals hidden buttons. With a delay of 0.5 and frames of 0.2
    // seconds, the third update sets the flag and the refresh of the fourth shows them.
    if (!showButtons && showButtonsAfter >= 0.0f) {
        // Game time: a paused game never reveals the buttons.
        _showButtonsAfterTimer += time().deltaTime();
        if (_showButtonsAfterTimer >= showButtonsAfter) {
            showButtons = true;
        }
    }
}

void UiRefsDialog::OnShowMe() {
    refresh();
    // Keyboard and controller start on the answer that keeps going: yes, or ok.
    const auto& container = showNoBtn ? DialogCancelableBtnsCtn : DialogConfirmBtnsCtn;
    // Must come before the base call, which reads it. While the buttons are held back it is empty,
    // so the base selects nothing.
    defaultSelected.reset(showButtons && container
                              ? container->findChild(showNoBtn ? YES_BUTTON : OK_BUTTON)
                              : nullptr);
    UiRefs::OnShowMe();
    if (delayed_ != nullptr) {
        ShowAnimatedDialogStyle(*this, *delayed_, SHOW_SECONDS, group(), WrapperCtn.get(),
                                SHOW_FROM_Y);
    }
}

void UiRefsDialog::OnHideMe() {
    if (delayed_ == nullptr || !isActiveAndEnabled()) {
        UiRefs::OnHideMe();
        return;
    }
    engine::Handle<engine::GameObject> self(&screenObject());
    // The whole base hide waits for the fade, its back-button pop included.
    HideAnimatedDialogStyle(*this, *delayed_, HIDE_SECONDS, group(), [this, self] {
        // Shown again meanwhile: the show animation cancelled this, but be sure.
        if (self && !isShown())
            UiRefs::OnHideMe();
    });
}

}  // namespace Trelvex
