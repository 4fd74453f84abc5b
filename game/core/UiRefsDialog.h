#pragma once
#include <string>

#include "game/core/DialogQueue.h"
#include "game/core/UiRefs.h"

namespace Trelvex {

// The one dialog screen: shows the dialog at the front of the queue with either a yes/no pair
// ("DialogYesBtn", "DialogNoBtn") or an ok button ("DialogOkBtn"); buttons may appear only
// after a while of game time.
class UiRefsDialog final : public UiRefs {
public:
    using DialogData = Trelvex::DialogData;

    static constexpr std::string_view OK_BUTTON = "DialogOkBtn";
    static constexpr std::string_view YES_BUTTON = "DialogYesBtn";
    static constexpr std::string_view NO_BUTTON = "DialogNoBtn";

    // Copies the dialog into the screen and restarts the button timer.
    void SetData(const DialogData& data);

    std::string Id;
    bool showNoBtn = false;
    std::string text;
    std::string yesText;
    std::string noText;
    std::string okText;
    bool showButtons = true;
    float showButtonsAfter = -1.0f;

    float showButtonsAfterTimer() const { return _showButtonsAfterTimer; }

    void Update() override;

protected:
    void OnShowMe() override;
    void OnHideMe() override;

private:
    float _showButtonsAfterTimer = 0.0f;
};

}  // namespace Trelvex
