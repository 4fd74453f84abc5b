#pragma once
#include "game/core/UiRefs.h"

namespace Trelvex {

// How to hold the phone, shown before the first rides of a first run; "HandpostureOkBtn"
// closes it (and is the back button while it is shown).
class UiRefsHandPostureHint final : public UiRefs {
public:
    static constexpr std::string_view OK_BUTTON = "HandpostureOkBtn";

    UiRefsHandPostureHint() { backButtonName = OK_BUTTON; }

protected:
    void OnShowMe() override;
    void OnHideMe() override;
};

}  // namespace Trelvex
