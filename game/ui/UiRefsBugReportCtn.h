#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class InputField;
class Label;
}  // namespace engine

namespace Trelvex {

// The support desk: the main part (enter the id of an earlier request to fetch a repaired save,
// "BugReportCheckForBugfixBtn", or open the request form, "BugReportSupportRequestBtn"), the
// request form (e-mail and description, "BugReportSendSupportRequestBtn") and a line that says
// what is going on. Main sets the three flags; the screen shows the parts they name.
class UiRefsBugReportCtn final : public UiRefs {
public:
    // Shown to the player in front of a request id, and expected back in front of it.
    static constexpr std::string_view SUPPORT_ID_PREFIX = "vq2";
    static constexpr const char* BACK_BUTTON = "BugReportMainBackBtn";

    UiRefsBugReportCtn() { backButtonName = BACK_BUTTON; }

    bool ShowMain = true;
    bool ShowLoading = false;
    bool ShowSupportRequest = false;
    std::string loadingText;

    engine::Handle<engine::InputField> EmailInput, DescriptionInput, SupportRequestIdInput;
    engine::Handle<engine::Label> LoadingLbl;
    engine::Handle<engine::GameObject> MainCtn, LoadingCtn, SupportRequestCtn;

    std::string email() const;
    std::string description() const;
    std::string supportRequestId() const;
    void clearInputs();

    // The line for a failure: the known codes in words, any other as "Error: " + code. The
    // loading part shows it; hiding it again is the caller's timing.
    void ShowError(std::string_view code);
    static std::string_view errorKey(std::string_view code);

    void refresh();
    void LateUpdate() override { refresh(); }
};

}  // namespace Trelvex
