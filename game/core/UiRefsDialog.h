#pragma once
#include <string>

#include "engine/scene/Object.h"
#include "game/core/DialogQueue.h"
#include "game/core/UiRefs.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

namespace Trelvex {

class DelayedExecutions;

// The one dialog screen: shows the dialog at the front of the queue with either a yes/no pair
// ("DialogYesBtn", "DialogNoBtn") or an ok button ("DialogOkBtn"); buttons may appear only
// after a while of game time. It slides in from below when shown and fades out when hidden.
class UiRefsDialog final : public UiRefs {
public:
    using DialogData = Trelvex::DialogData;

    static constexpr std::string_view OK_BUTTON = "DialogOkBtn";
    static constexpr std::string_view YES_BUTTON = "DialogYesBtn";
    static constexpr std::string_view NO_BUTTON = "DialogNoBtn";
    static constexpr float SHOW_SECONDS = 0.3f;
    static constexpr float SHOW_FROM_Y = -100.0f;
    static constexpr float HIDE_SECONDS = 0.1f;

    // The named delayed work of the game, for the hide animation's completion.
    explicit UiRefsDialog(DelayedExecutions* delayed = nullptr) : delayed_(delayed) {}
    void setDelayedExecutions(DelayedExecutions* delayed) { delayed_ = delayed; }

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

    // The parts of the layout the screen writes to.
    engine::Handle<engine::Label> TextLbl, YesLbl, NoLbl, OkLbl;
    engine::Handle<engine::GameObject> DialogCancelableBtnsCtn;  // the yes/no pair
    engine::Handle<engine::GameObject> DialogConfirmBtnsCtn;     // the ok button
    engine::Handle<engine::RectTransform> WrapperCtn;            // the animated box

    float showButtonsAfterTimer() const { return _showButtonsAfterTimer; }

    void Update() override;

protected:
    void OnShowMe() override;
    void OnHideMe() override;

private:
    void refresh();

    DelayedExecutions* delayed_;
    float _showButtonsAfterTimer = 0.0f;
};

}  // namespace Trelvex
