#include "game/core/UiRefsDialog.h"

#include "engine/time/Time.h"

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
}

void UiRefsDialog::Update() {
    if (!showButtons && showButtonsAfter >= 0.0f) {
        // Game time: a paused game never reveals the buttons.
        _showButtonsAfterTimer += time().deltaTime();
        if (_showButtonsAfterTimer >= showButtonsAfter) {
            showButtons = true;
        }
    }
}

void UiRefsDialog::OnShowMe() {
    UiRefs::OnShowMe();
}

void UiRefsDialog::OnHideMe() {
    UiRefs::OnHideMe();
}

}  // namespace Trelvex
