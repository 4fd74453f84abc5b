#pragma once
#include <string>

#include "game/core/UiRefs.h"

namespace Trelvex {

// How to drive, shown before the first rides of a first run; "HandpostureOkBtn" closes it (and
// is the back button while it is shown). A player who has touched the screen sees how to hold
// the phone; one who has not sees the keys that drive the bike.
class UiRefsHandPostureHint final : public UiRefs {
public:
    static constexpr std::string_view OK_BUTTON = "HandpostureOkBtn";

    UiRefsHandPostureHint() { backButtonName = OK_BUTTON; }

    // The key lines to show instead of the hands; empty shows the hands.
    void ShowKeys(const std::string& keyLines);
    bool showsKeys() const { return !keys_.empty(); }

protected:
    void OnShowMe() override;
    void OnHideMe() override;

private:
    void applyMode();
    std::string keys_;
};

}  // namespace Trelvex
