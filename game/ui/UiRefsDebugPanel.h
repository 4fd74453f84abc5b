#pragma once
#include "game/core/UiRefs.h"

namespace Trelvex {

// The developers' panel of a debug build: save now, fewer coins, another control scheme
// until the game is closed. "DebugHideDebugBtn" closes it (and is its back button).
class UiRefsDebugPanel final : public UiRefs {
public:
    static constexpr std::string_view CLOSE_BUTTON = "DebugHideDebugBtn";

    UiRefsDebugPanel() { backButtonName = CLOSE_BUTTON; }
};

}  // namespace Trelvex
