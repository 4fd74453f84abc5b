/*
 * Hands out and clears the three inputs on request, and copies the flags and status line to the
 * screen on each LateUpdate, so a changed field shows only after the next refresh. An input that
 * is not set reads as empty text.
 */
#include "game/ui/UiRefsBugReportCtn.h"

#include "engine/ui/InputField.h"
#include "game/ui/ScreenParts.h"

namespace Trelvex {

namespace {
std::string fieldText(const engine::Handle<engine::InputField>& field) {
    return field ? field->text() : std::string();
}
}  // namespace

std::string UiRefsBugReportCtn::email() const {
    return fieldText(EmailInput);
}
std::string UiRefsBugReportCtn::description() const {
    return fieldText(DescriptionInput);
}
std::string UiRefsBugReportCtn::supportRequestId() const {
    return fieldText(SupportRequestIdInput);
}

void UiRefsBugReportCtn::clearInputs() {
    for (const auto* field : {&EmailInput, &DescriptionInput, &SupportRequestIdInput}) {
        if (*field) {
            (*field)->setText({});
        }
    }
}

std::string_view UiRefsBugReportCtn::errorKey(std::string_view code) {
    if (code == "invalidEmail") {
        return "bugReportSupportErrorEmail";
    }
    if (code == "invalidDetails") {
        return "bugReportSupportErrorText";
    }
    if (code == "noFixAvailable" || code == "invalidSupportRequestId") {
        return "bugReportNoFixAvailable";
    }
    // An empty key marks an unknown code; ShowError then prints the code itself, so "timeout"
    // becomes "Error: timeout".
    return {};
}

// Changes only the line and the loading flag. ShowMain and ShowSupportRequest keep their values,
// so the part in use stays up beside the message.
void UiRefsBugReportCtn::ShowError(std::string_view code) {
    const std::string_view key = errorKey(code);
    loadingText = key.empty() ? "Error: " + std::string(code) : text(key);
    ShowLoading = true;
}

void UiRefsBugReportCtn::refresh() {
    showPart(MainCtn, ShowMain);
    showPart(SupportRequestCtn, ShowSupportRequest);
    showPart(LoadingCtn, ShowLoading);
    writeText(LoadingLbl, loadingText);
}

}  // namespace Trelvex
