#pragma once
#include <string>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class InputField;
class Label;
}  // namespace engine

namespace Trelvex {

// The account overlay: the player's sessions, days played and crashes, and the driver name to
// change ("ChangeNameBtn"; "ManageAccountBackBtn" closes). Main fills the fields.
class UiRefsManageAccountOverlay final : public UiRefs {
public:
    static constexpr int NAME_CHARACTER_LIMIT = 127;

    int Sessions = 0;
    int Days = 0;
    int Crashes = 0;
    bool ShowStats = false;
    // The line under the name: loading, offline, an error; empty = hidden.
    std::string loadingText;

    // The name typed last, without line breaks and tabs and trimmed.
    std::string nameInputText() const;
    void setNameInput(const std::string& name);

    engine::Handle<engine::InputField> NameInput;
    engine::Handle<engine::Label> SessionsLbl, DaysLbl, CrashesLbl, LoadingLbl;
    engine::Handle<engine::GameObject> StatsCtn;

    void refresh();
    void LateUpdate() override { refresh(); }
};

}  // namespace Trelvex
